/*
 * Defines PageSource's destructor and a print() on the printing module's printers.
 */
#include "pagesource.h"

#include "printeraccess.h"

namespace report {

PageSource::~PageSource() = default;

bool PageSource::print() const
{
    // printerAccess() throws PrintError here when the module cannot be loaded.
    return print(printerAccess());
}

} // namespace report
