/*
 * Registers the crowd with the component registry under its type.
 */
#include "diagnostics/DiagnosticsComponents.h"

#include "diagnostics/DeathMatchCrowd.h"

namespace rb {

void RegisterDiagnosticsComponents() { ComponentRegistry::Get().Register<DeathMatchCrowd>(); }

}  // namespace rb
