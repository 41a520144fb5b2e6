#pragma once
// The text rules shared by every reader of the program: the leading number of a text, rounding
// half to even, comparison without regard to case, and safe conversions to whole numbers.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Leading number of a text: blanks, tabs and line feeds are skipped anywhere; then an optional
// sign, digits, an optional "." with digits and an optional exponent ("E" or "D", sign, digits).
// Reading stops at the first character that cannot continue the number; no digits gives 0.
// A "," is never a decimal point.
double nombre_en_tete(QStringView texte);
double nombre_en_tete(QByteArrayView octets);
// The leading number of a text that has one (digits after blanks, a sign and a "."), else
// nothing: how a cell reads where a number is meant.
std::optional<double> nombre_lu(QStringView texte);

// Rounds to a whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double arrondi_pair(double valeur);

// The rounded value when it fits the range, nothing otherwise (also for NaN and infinities).
std::optional<qint16> en_entier16(double valeur);
std::optional<int> en_entier_borne(double valeur, int minimum, int maximum);

// Comparison without regard to letter case; accented Latin letters fold too (É = é).
bool egal_sans_casse(QStringView a, QStringView b);
bool contient_sans_casse(QStringView texte, QStringView motif);
bool commence_par_sans_casse(QStringView texte, QStringView prefixe);
// 0-based index of the first occurrence at or after `depuis`, or -1.
qsizetype chercher_sans_casse(QStringView texte, QStringView motif, qsizetype depuis = 0);

// A key for comparing texts without regard to case or accents: letters lose their accents
// (é, É and e give the same key) and fold their case. Keys compare with plain ==, <, contains.
QString cle_sans_accents(QStringView texte);
// The same key appended to `sortie`.
void ajouter_sans_accents(QString& sortie, QStringView texte);

// A decimal number as this program writes it: "." as decimal point, no needless trailing zeros,
// no separator for a whole number ("9472", "0.25", "1.5").
QString texte_nombre(double valeur);

// What a cell of the province file cannot hold: the field separator ";", control characters
// (line breaks among them, and DEL) and characters outside the file's code page (a cell holding
// one would not read back as written). The panel, the table and the language file's codes keep
// such texts out by this one rule.
bool caractere_refuse(QChar c);
bool texte_refuse(QStringView texte);
// The control characters among them: U+0000..U+001F and DEL.
bool caractere_controle(QChar c);
// The index of the first control character of the text, or -1.
qsizetype premier_controle(QStringView texte);
// The longest text a cell holds: what a text box holds.
inline constexpr qsizetype longueur_cellule_max = 32767;
// The text with every character that shows nothing made visible, for a message that quotes a
// value: a C0 control or DEL as its control picture ("A␍B"), a C1 control, a line or paragraph
// separator or a zero-width or other format character as its code ("U+2028").
QString texte_visible(QStringView texte);
// The text with every control character (U+0000..U+001F, DEL, U+0080..U+009F) written as
// "\x1B", so that a terminal shows it instead of obeying it.
QString controles_echappes(QStringView texte);
