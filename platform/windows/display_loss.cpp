#include "platform/display_loss.h"

namespace platform {

// A Windows desktop does not go away under a running program: the hook is only kept.
namespace {
DisplayLossHook g_hook = nullptr;
}

void setDisplayLossHook(DisplayLossHook hook) { g_hook = hook; }

void watchDisplayLoss() {}

} // namespace platform
