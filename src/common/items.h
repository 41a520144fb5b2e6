#pragma once
// The item reader shared by "config.txt" and the language files: comma-separated items, texts
// in double quotes, one record a line in practice but read as one flat stream of items.

#include <QStringList>
#include <QStringView>

// The items of a decoded text, in file order. Leading blanks of an item are skipped; a quoted
// item is the text between its quotes (the rest up to the next "," or line end is dropped, and
// a missing closing quote lets it run to the line end); any other item runs to the next "," or
// line end, trimmed. "," and a line end (CR LF, CR, LF) end an item; a line that holds nothing
// but blanks gives no item.
QStringList lire_items(QStringView texte);
