#include "previewhook.h"

namespace report {

namespace {

std::function<void()> &hookSlot()
{
    static std::function<void()> hook;
    return hook;
}

const PageSource *g_previewPages = nullptr;

} // namespace

void setPreviewHook(std::function<void()> hook)
{
    hookSlot() = std::move(hook);
}

const std::function<void()> &previewHook()
{
    return hookSlot();
}

const PageSource *previewPages()
{
    return g_previewPages;
}

PreviewPagesScope::PreviewPagesScope(const PageSource *pages) : m_previous(g_previewPages)
{
    g_previewPages = pages;
}

PreviewPagesScope::~PreviewPagesScope()
{
    g_previewPages = m_previous;
}

} // namespace report
