#pragma once

#include "report.h"

#include <QStringList>

// The texts a prepared report page draws, in drawing order.
inline QStringList pageTexts(const report::StoredPage &page)
{
    QStringList result;
    for (const report::DrawCommand &command : page.commands) {
        if (command.kind == report::DrawCommand::Kind::Text)
            result << command.text;
    }
    return result;
}
