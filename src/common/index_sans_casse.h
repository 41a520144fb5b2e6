#pragma once
// Texts found again without regard to case, as `egal_sans_casse` compares them, each with a
// value. A text is folded once when it is added; a text looked up that is plain ASCII (nearly
// every code and name of the game's files) is folded into a buffer on the stack, so that a
// look-up allocates nothing.

#include <QStringView>
#include <memory>
#include <vector>

class index_sans_casse {
public:
    void reserver(qsizetype nombre);
    // Adds `texte` with `valeur` unless a text equal to it without case is there already;
    // gives the value held for the text either way.
    int ajouter(QStringView texte, int valeur);
    // The value of the text equal to `texte` without case, or -1.
    int valeur(QStringView texte) const;
    bool contient(QStringView texte) const { return valeur(texte) >= 0; }

private:
    struct entree {
        QStringView plie; // into `blocs_`
        quint64 hachage;
        int valeur;
    };
    // The slot of the folded text, or of the empty slot where it would go.
    size_t case_de(QStringView plie, quint64 hachage) const;
    void agrandir(size_t cases);
    // A lasting copy of a folded text, in blocks that never move.
    QStringView garder(QStringView plie);

    std::vector<entree> entrees_;
    std::vector<int> cases_; // open addressing: an index into `entrees_`, or -1
    std::vector<std::unique_ptr<char16_t[]>> blocs_;
    char16_t* suite_ = nullptr; // where the block being filled is free
    qsizetype libre_ = 0;       // and how much of it
};
