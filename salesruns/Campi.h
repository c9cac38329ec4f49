#pragma once
// Pieces the sales follow-up's windows are built from, beyond the shell's.
#include "ModFormattazioneCampiCodici.h"
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace salesruns {

// A masked date field ("__/__/____") that writes its hint when entered.
QLineEdit *campoData(QWidget *parent, const QString &nome, const QString &suggerimento);
// The date of a masked field: none when it is empty or holds no date.
std::optional<QDate> dataCampo(const QLineEdit *campo);
// True when a masked date field is empty.
bool dataVuota(const QLineEdit *campo);

// A code field with the common conventions (ModFormattazioneCampi::CampoCodice):
// F4 and a click on its label open the list, a numeric code holding another
// character searches it, `convalida` checks it when it is left.
void campoCodice(QLineEdit *campo, QLabel *etichetta, ModFormattazioneCampi::MetodoRicerca ricerca,
                 const QString &suggerimento, bool numerico, std::function<void()> convalida);

// A field that shows what a code stands for (a name, a description): read only.
QLineEdit *campoDescrizione(QWidget *parent, const QString &nome);

// A frame with its caption.
QGroupBox *cornice(QWidget *parent, const char *nome, const QString &titolo);
// An option button; with a hint, entering it writes the hint into the status bar.
QRadioButton *opzione(QWidget *parent, const char *nome, const QString &testo, const QString &suggerimento = {});
// A frame holding option buttons made in it, one under the other.
QGroupBox *corniceOpzioni(QWidget *parent, const char *nome, const QString &titolo,
                          const std::function<QList<QRadioButton *>(QGroupBox *)> &opzioni);

// A window's own status bar "stbStato" with its first panel, which shows the
// progress of the window's work.
class BarraStato {
public:
    explicit BarraStato(QWidget *finestra);
    QStatusBar *barra() const { return barra_; }
    // The first panel's text, drawn at once (at most a few times a second).
    void Pannello(const QString &testo);
    QString Pannello() const;

private:
    QStatusBar *barra_;
    QLabel *pannello_;
    QElapsedTimer disegnata_;
};

// The system's number of an error a print ran into: the engine's (dao::DaoError),
// the print's (printing::ErroreStampa), 28 for memory exhausted, 0 for any other.
int NumeroErrore(const std::exception &e);

// The check mark of the main window's menu item of that name taken off.
void TogliSpuntaVoce(const QString &voce);

} // namespace salesruns
