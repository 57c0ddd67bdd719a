#pragma once

namespace rb {

/// Registers the component types of the run-time diagnostics (the death match's extra crowd).
void RegisterDiagnosticsComponents();

}  // namespace rb
