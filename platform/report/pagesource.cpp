#include "pagesource.h"

namespace report {

PageSource::~PageSource() = default;

} // namespace report
