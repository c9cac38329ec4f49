#pragma once
// The zoom box and the print command of a preview, shared by the print
// preview window and the layout designer: the box lists "500" .. "10",
// "Larghezza", "Pagina intera", "Due pagine" and takes a typed percentage;
// a fitted zoom shows the resulting percentage with two decimals.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;
namespace printer { class PreviewView; struct Document; }

namespace printing {

class ZoomAnteprima : public QObject {
public:
    // Binds the box to the view: a choice from the list applies it, leaving
    // the box applies what was typed, a change of the view's zoom shows in the
    // box. `titolo` gives the title of the refusal message.
    ZoomAnteprima(printer::PreviewView *vista, QComboBox *casella, std::function<QString()> titolo);

    // The eleven entries of the box, in order.
    static QStringList Voci();
    void InizializzaVoci();
    // "###0.00"
    static QString FormatZoom(double ZoomValue);
    // Applies a zoom text; without one, the box's text. A text with a
    // character other than a digit, "," or ".": "Larghezza", "Pagina intera",
    // "Due pagine", any other beeps, shows "Valore non consentito." and shows
    // the whole page. A number: that percentage, the whole page for 0.
    void AggiornaZoom(std::optional<QString> Zoom = {});
    void Click();                            // a choice from the list
    void LostFocus();                        // a purely numeric text rewritten, then applied
    void ZoomChange(double zoom);            // the view's zoom shown in the box
    void MostraZoomCorrente();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    printer::PreviewView *vista_;
    QComboBox *casella_;
    std::function<QString()> titolo_;
    bool aggiornando_ = false;
};

// The document through the printer dialog (pages `prima`..`ultima`, 0 for
// the last) or straight to the current printer; straight to a printer that
// writes a PDF file, its name is asked first (nothing printed when the
// choice is cancelled). A printer failure beeps and shows "Errore sulla
// stampante!" titled `titolo`.
void StampaAnteprima(const printer::Document &documento, int prima, int ultima, bool finestra, QWidget *padre,
                     const QString &titolo);

} // namespace printing
