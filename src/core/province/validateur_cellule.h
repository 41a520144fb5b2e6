#pragma once

#include "common/texte.h"

#include <QValidator>

// Keeps out of a text box what the province file cannot hold: the field separator ";", line
// breaks, and characters outside the file's code page. A typed one is ignored; a pasted text
// loses them and keeps the rest.
class validateur_cellule : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int& position) const override {
        QString propre;
        propre.reserve(texte.size());
        int nouvelle_position = position;
        for (int i = 0; i < texte.size(); ++i) {
            const QChar c = texte[i];
            if (caractere_refuse(c)) {
                if (i < position) --nouvelle_position;
                continue;
            }
            propre.append(c);
        }
        if (propre.size() != texte.size()) {
            texte = propre;
            position = nouvelle_position;
        }
        return Acceptable;
    }
};
