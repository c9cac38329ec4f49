#pragma once
// Pieces the sales follow-up's windows are built from, beyond the shell's.
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QWidget;

namespace salesruns {

// A masked date field ("__/__/____") that writes its hint when entered.
QLineEdit *campoData(QWidget *parent, const QString &nome, const QString &suggerimento);
// The date of a masked field: none when it is empty or holds no date.
std::optional<QDate> dataCampo(const QLineEdit *campo);
// True when a masked date field is empty.
bool dataVuota(const QLineEdit *campo);

// A frame with its caption.
QGroupBox *cornice(QWidget *parent, const char *nome, const QString &titolo);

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
