#pragma once
// The Windows-1252 code page of the game's files, one-to-one over all 256 bytes: reading and
// writing a file gives back the same bytes on every platform, without relying on ICU.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString cp1252_vers_texte(QByteArrayView octets);
// Writes the characters of `octets` at `sortie`, one a byte; returns the end.
char16_t* decoder_cp1252(char16_t* sortie, QByteArrayView octets);
// Characters that the code page cannot hold become "?"; the editing controls never let one in.
QByteArray texte_vers_cp1252(QStringView texte);
// Appends the encoding of `texte` to `sortie` (the writer's fast path).
void ajouter_cp1252(QByteArray& sortie, QStringView texte);
// Writes the encoding of `texte` at `sortie`, exactly one byte a character; returns the end.
char* ecrire_cp1252(char* sortie, QStringView texte);
// Whether `octets` read in the code page give `texte`, compared in place without building the
// text.
bool meme_texte_cp1252(QByteArrayView octets, QStringView texte);
bool cp1252_representable(QChar c);
bool cp1252_representable(QStringView texte);
