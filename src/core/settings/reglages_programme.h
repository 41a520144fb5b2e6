#pragma once
// The paths that "config.txt" keeps (the two graphics folders, the province file to open and
// the one to save, the map bitmaps' folder, the language file) and the last picture of the map
// exported, which the file does not keep. Each change is told by `change`.

#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

enum class cle_reglage { gfx, gfx2, csv, csv2, bmp, lan, png };
inline constexpr int nb_cles_reglage = 7;

// The key's name, as "config.txt" and the chooser name it: "GFX", "GFX2", "CSV", "CSV2",
// "BMP", "LAN", "PNG".
QString nom_cle(cle_reglage cle);
// The key that a name gives, without regard to case; none for another text.
std::optional<cle_reglage> cle_nommee(QStringView nom);

class reglages_programme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& valeur(cle_reglage cle) const { return valeurs_[size_t(cle)]; }
    // Tells `change` when the value is not the one held.
    void fixer(cle_reglage cle, const QString& valeur);

    const QString& gfx() const { return valeur(cle_reglage::gfx); }
    const QString& gfx2() const { return valeur(cle_reglage::gfx2); }
    const QString& csv() const { return valeur(cle_reglage::csv); }
    const QString& csv2() const { return valeur(cle_reglage::csv2); }
    const QString& bmp() const { return valeur(cle_reglage::bmp); }
    const QString& lan() const { return valeur(cle_reglage::lan); }
    const QString& png() const { return valeur(cle_reglage::png); }

signals:
    void change(cle_reglage cle);

private:
    std::array<QString, nb_cles_reglage> valeurs_;
};
