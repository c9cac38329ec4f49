#pragma once
// The numeric entry controls ValutaBox (amounts), CambioBox (exchange rates),
// PrezzoBox (prices) and QuantitaBox (quantities): one text box, txtValuta,
// that fills the control and keeps showing a number in Italian form while the
// user types (EditorNumerico). Decimali 0 edits a signed integer with points
// between thousands, above 0 a number with that many decimals. Windows read
// the number from Text; the control has no value of its own.
//
// Decimali is read at every event, so a window may change it at any time;
// the text shown is reformatted at the next focus change. The events of the
// inner box reach the window as the signals below, after the control's own
// handling and with the codes as it left them (0 for a key it cancelled),
// and to the handlers the window gave the control through forms::eventi
// (entering and leaving too).
#include "EditorNumerico.h"
#include <QWidget>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
namespace forms { class Eventi; }

// A plain text box as the editing procedures see it. `maxLength` -1 takes
// the box's own limit (none when unset).
class CasellaDiTesto final : public EditorNumerico::Casella {
public:
    explicit CasellaDiTesto(QLineEdit &casella, int maxLength = -1);
    QString Text() const override;
    void setText(const QString &testo) override;
    int SelStart() const override;
    int SelLength() const override;
    void setSelStart(int posizione) override;
    void setSelLength(int lunghezza) override;
    int MaxLength() const override;
    void setBackColor(const QColor &colore) override;
    void setColoreARiposo() override;
    void SetFocus() override;
    bool InvioAllaFinestra() const override;
    QLineEdit &casella() const { return casella_; }

private:
    QLineEdit &casella_;
    mutable int maxLength_;   // -1 until asked for
};

// The text box of a text-like control: a plain or masked text box, the line
// of an editable combo box, the inner box of a numeric entry control (with
// the control's MaxLength); none for any other control, or for one that is
// being destroyed.
std::optional<CasellaDiTesto> CasellaDi(QWidget &controllo);

// The colour groups a colour is set in: every one, those a widget shows
// while enabled (active and inactive), or the one it shows while disabled.
enum class GruppiColore { Tutti, Abilitato, Disabilitato };

// One colour of a widget's own palette, in the groups given (every one by
// default). A widget whose own palette holds that colour already is left
// alone: setting it again would change nothing but cost a palette resolution
// and a repaint.
void ImpostaColorePalette(QWidget &widget, QPalette::ColorRole ruolo, const QColor &colore,
                          GruppiColore gruppi = GruppiColore::Tutti);

class BoxNumerico : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(short Decimali READ Decimali WRITE setDecimali)
    Q_PROPERTY(short Decimali2 READ Decimali2 WRITE setDecimali2)
    Q_PROPERTY(QString Valuta READ Valuta WRITE setValuta)
    Q_PROPERTY(QString Valuta2 READ Valuta2 WRITE setValuta2)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)

public:
    ~BoxNumerico() override;
    QLineEdit *txtValuta() const { return txtValuta_; }

    QString Text() const;
    void setText(const QString &testo);   // the caret goes to 0
    short Decimali() const { return decimali_; }
    void setDecimali(short decimali) { decimali_ = decimali; }

    // Stored and returned only.
    short Decimali2() const { return decimali2_; }
    void setDecimali2(short decimali) { decimali2_ = decimali; }
    vb::Currency Cambio() const { return cambio_; }
    void setCambio(vb::Currency cambio) { cambio_ = cambio; }
    QString Valuta() const { return valuta_; }
    void setValuta(const QString &valuta) { valuta_ = valuta; }
    QString Valuta2() const { return valuta2_; }
    void setValuta2(const QString &valuta) { valuta2_ = valuta; }

    int SelStart() const;
    void setSelStart(int posizione);
    int SelLength() const;
    void setSelLength(int lunghezza);
    QString SelText() const;
    void setSelText(const QString &testo);
    // The length limit of what is typed, and of the integer part in real
    // mode; 0 is no limit. Texts the window writes are never cut.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int lunghezza) { maxLength_ = lunghezza; }

    QColor BackColor() const;
    void setBackColor(const QColor &colore);
    QColor ForeColor() const;
    void setForeColor(const QColor &colore);
    int Alignment() const;                // 0 left, 1 right, 2 centre
    void setAlignment(int allineamento);
    void Refresh();
    // Enabled, Font, ToolTipText and MousePointer are the widget's own
    // (setEnabled, setFont, setToolTip, setCursor), passed on to txtValuta.

    // The editing procedures, on any box, with this control's rules.
    void GotFocus_Reali(QLineEdit &box, short decimali);
    void KeyDown_Reali(QLineEdit &box, int &keyCode, short decimali);
    void KeyPress_Reali(QLineEdit &box, int &keyAscii, short decimali);
    void LostFocus_Reali(QLineEdit &box, short decimali);
    void Change_Valuta(QLineEdit &box);
    void GotFocus_Valuta(QLineEdit &box);
    void KeyPress_Valuta(QLineEdit &box, int &keyAscii);
    void LostFocus_Valuta(QLineEdit &box);
    static vb::Currency MyCcur(const vb::Variant &valore) { return EditorNumerico::MyCcur(valore); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void DblClick();
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void Change();
    void Resize();

protected:
    BoxNumerico(EditorNumerico::TipoBox tipo, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CasellaValuta;
    bool reale() const { return decimali_ > 0; }
    CasellaDiTesto casella(QLineEdit &box) const;
    // The window's handlers of this control (forms::eventi), when it has any.
    forms::Eventi *eventiFinestra() const;
    // What the inner box hands over; true when the key is dealt with.
    bool tastoPremuto(QKeyEvent *event);
    void tastoRilasciato(QKeyEvent *event);
    void focusRicevuto(QFocusEvent *event);
    void focusPerso(QFocusEvent *event);
    void mouse(QMouseEvent *event);
    void testoCambiato();

    EditorNumerico::Regole regole_;
    QLineEdit *txtValuta_ = nullptr;
    short decimali_ = 0;
    short decimali2_ = 0;
    vb::Currency cambio_;
    QString valuta_;
    QString valuta2_;
    int maxLength_ = 0;
    bool haFocus_ = false;
};

class ValutaBox final : public BoxNumerico {
    Q_OBJECT
public:
    explicit ValutaBox(QWidget *parent = nullptr);
};

class CambioBox final : public BoxNumerico {
    Q_OBJECT
public:
    explicit CambioBox(QWidget *parent = nullptr);
    static double MyCdbl(const vb::Variant &valore) { return EditorNumerico::MyCdbl(valore); }
};

class PrezzoBox final : public BoxNumerico {
    Q_OBJECT
public:
    explicit PrezzoBox(QWidget *parent = nullptr);
    static double MyCdbl(const vb::Variant &valore) { return EditorNumerico::MyCdbl(valore); }
};

class QuantitaBox final : public BoxNumerico {
    Q_OBJECT
public:
    explicit QuantitaBox(QWidget *parent = nullptr);
    static double MyCdbl(const vb::Variant &valore) { return EditorNumerico::MyCdbl(valore); }
};
