#pragma once
// The borderless window that shows the start-up picture.
#include <QDialog>

class QLabel;

class frmPictovu : public QDialog {
public:
    frmPictovu();

    // Filled before the window is shown.
    QString Immagine;
    short Durata = 0;
    QString Intestatario;
    QString Versione;
    QString PartitaIva;

    // Shows the picture for the given seconds and closes; a missing picture is
    // reported and the window closes at once.
    void Mostra();

    // "Release " and the version; a six-character version is split in pairs.
    static QString TestoRelease(const QString &versione);

private:
    void placeRight(QLabel *l, int rightPx);
    QLabel *imgLogo;
    QLabel *lblRealise;
    QLabel *lblIntestatario;
    QLabel *lblPartitaIva;
};
