#pragma once
// The editor's view choice that is kept per syntax: which syntaxes wrap
// their lines at the editor's edge. Stored as one text, the name keys of
// the wrapping syntaxes (trimmed, lower-cased; "text" for an empty name)
// joined by ",", which no syntax name holds.

#include <QString>

namespace mp {

// Whether bodies of `syntax` wrap by the stored text.
bool WrapsSyntax(const QString &stored, const QString &syntax);
// The stored text with `syntax` wrapping or not; the other syntaxes keep
// their choice and their order.
QString WithSyntaxWrap(const QString &stored, const QString &syntax, bool wraps);

} // namespace mp
