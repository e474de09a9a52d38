#pragma once

#include "pagesource.h"

#include <functional>

namespace report {

// What a report's Preview() runs with its prepared pages, in place of a preview window of the
// engine's own; the pages live until it returns. An empty hook previews nothing.
using PreviewHook = std::function<void(const PageSource &pages)>;
void setPreviewHook(PreviewHook hook);
const PreviewHook &previewHook();

} // namespace report
