// The clear text of a password does not outlive its use: every buffer that held it is zeroed
// (sodium_memzero) before it is let go.
#pragma once

#include <QString>
#include <string>

class QLineEdit;

namespace frame {

void wipe(std::string& s);
// Zeroes the characters in place, in every copy that shares them, then empties `s`.
void wipe(QString& s);
// Zeroes the box's own text (not a copy of it) and empties the box.
void wipe(QLineEdit* box);
// The box's text as UTF-8, made without leaving any unwiped copy behind.
std::string take_text(const QLineEdit* box);

}  // namespace frame
