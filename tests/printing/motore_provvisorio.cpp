// The company context holds the engine's workspace and database handles,
// whose constructors the engine layer does not define yet on this branch.
// Empty handles stand in for them here; being weak, they give way to the
// engine layer's own as soon as it defines them.
#include "dao.h"

namespace dao {
__attribute__((weak)) Workspace::Workspace() {}
__attribute__((weak)) Database::Database() {}
} // namespace dao
