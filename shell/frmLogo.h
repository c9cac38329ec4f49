#pragma once
// The company logo: the picture the document prints draw in their heading,
// kept in <code>logo.img in the company archives folder, and the size at
// which they print it, kept in the company parameters.
#include "forms.h"
#include <QImage>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace LogoAzienda {

// <archives folder>/<code>logo.img of the active company: the file there
// whatever the letter case of its name, else the name the window writes.
QString FileLogo();

// "X logo" and "Y logo" (centimetres) and "Adatta dimesione logo" of the
// company parameters.
struct Dimensioni {
    double x = 0, y = 0;
    bool adatta = false;
};
Dimensioni LeggiDimensioni();
// Into the first record of "Tabella Azienda", added when the table is empty.
void ScriviDimensioni(const Dimensioni &d);

// The picture written as a bitmap file over the logo file; false when it
// cannot be written.
bool SalvaLogo(const QImage &immagine);
// Deletes the logo file when there is one; a file that cannot be deleted
// raises the engine's error 75.
void EliminaLogo();

} // namespace LogoAzienda

class frmLogo : public forms::Form {
public:
    frmLogo();

    QFrame *Picture1;
    QLabel *imgLogo;
    QLineEdit *txtX, *txtY;
    QCheckBox *chkAdatta = nullptr;
    QLabel *lblFormatoLogo;
    QPushButton *cmdApri, *cmdIncolla, *cmdCopia, *cmdTaglia, *cmdStampa, *cmdOk, *cmdAnnulla;

    // The picture shown (null when there is none).
    QImage Immagine() const { return immagine_; }
    void ImpostaImmagine(const QImage &immagine);

    bool salvataggio_logo();
    // The picture shown in Picture1 at its own size or stretched to the size
    // typed; only the part the box shows is drawn.
    void ApplicaDimensioni();

    void cmdApri_Click();
    void cmdIncolla_Click();
    void cmdCopia_Click();
    void cmdTaglia_Click();
    void cmdStampa_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    LogoAzienda::Dimensioni dimensioni() const;
    QImage immagine_;
    QPoint origine_;
};
