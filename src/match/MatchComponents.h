#pragma once
namespace rb {
/// Registers the match's own component types beside the director (group placer, question panels,
/// the match record and the autopilot).
void RegisterMatchComponents();
}  // namespace rb
