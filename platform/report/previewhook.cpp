/*
 * Keeps the one preview hook in a function-local static, made on first use; each set replaces it.
 */
#include "previewhook.h"

namespace report {

namespace {

PreviewHook &hookSlot()
{
    // Starts empty, so Preview() shows nothing until a hook is set.
    static PreviewHook hook;
    return hook;
}

} // namespace

void setPreviewHook(PreviewHook hook)
{
    hookSlot() = std::move(hook);
}

const PreviewHook &previewHook()
{
    return hookSlot();
}

} // namespace report
