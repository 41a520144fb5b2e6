#pragma once
// A run of the script engine in a worker thread while the window keeps running its events:
// after a moment a progress bar with Cancel (`progression_script`) shows, and Cancel stops the
// run, which then changes nothing.

#include "core/script/moteur_script.h"

#include <functional>

class QWidget;

resultat_script executer_en_fond(QWidget* parent, const catalogue_langue& langue,
                                 const QString& libelle,
                                 const std::function<resultat_script(controle_script&)>& travail);
