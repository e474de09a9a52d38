#pragma once

#include "pagesource.h"

#include <functional>

namespace report {

// The callable a report's Preview() runs once its pages are prepared, in place of a preview
// window of the engine's own. An empty hook previews nothing.
void setPreviewHook(std::function<void()> hook);
const std::function<void()> &previewHook();

// The pages being previewed while the hook runs, else nullptr.
const PageSource *previewPages();

// Makes `pages` the previewed pages for its lifetime, then puts back the ones before.
class PreviewPagesScope
{
public:
    explicit PreviewPagesScope(const PageSource *pages);
    ~PreviewPagesScope();
    PreviewPagesScope(const PreviewPagesScope &) = delete;
    PreviewPagesScope &operator=(const PreviewPagesScope &) = delete;

private:
    const PageSource *m_previous;
};

} // namespace report
