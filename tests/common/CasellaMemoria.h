/*
 * Keeps a text, a selection and a colour in memory so that the EditorNumerico functions can act on
 * a box with no widget behind it. A test sets the state with imposta, types through digita and
 * compares marcato with the expected string. Each key goes to the editor first, and the box
 * applies its own deletion or insertion only if the code comes back non-zero.
 */
#pragma once
// A text box without a window for the keystroke editor's tests, written and
// read with marks: "|" is the caret, "[...]" a selection ("1.2[34,5]7").
// Keys are typed as a text box would take them once the editor lets them
// through; "<" is Backspace, ">" the Delete key, "^" Enter.
#include "EditorNumerico.h"
#include "ModFormattazioneCampi.h"
#include <QString>

class CasellaMemoria final : public EditorNumerico::Casella {
public:
    explicit CasellaMemoria(const QString &marcato = {}, int maxLength = 15) : maxLength_(maxLength)
    {
        imposta(marcato);
    }

    void imposta(const QString &marcato)
    {
        // With "1.2[34,5]7" the brackets stand at 3 and 8; removing the later one first keeps 3
        // valid, and the selection becomes start 3, length 8 - 3 - 1 = 4.
        testo_ = marcato;
        const int caret = int(testo_.indexOf(u'|'));
        if (caret >= 0) {
            testo_.remove(caret, 1);
            start_ = caret;
            length_ = 0;
            return;
        }
        const int da = int(testo_.indexOf(u'['));
        const int a = int(testo_.indexOf(u']'));
        if (da >= 0 && a > da) {
            testo_.remove(a, 1);
            testo_.remove(da, 1);
            start_ = da;
            length_ = a - da - 1;
        } else {
            start_ = length_ = 0;
        }
    }

    QString marcato() const
    {
        QString s = testo_;
        if (length_ == 0)
            return s.insert(start_, u'|');
        // The closing mark goes in first, since inserting at start_ would shift the end of the
        // selection by one.
        s.insert(start_ + length_, u']');
        return s.insert(start_, u'[');
    }

    QString Text() const override { return testo_; }
    void setText(const QString &testo) override
    {
        testo_ = testo;
        start_ = length_ = 0;
    }
    int SelStart() const override { return start_; }
    int SelLength() const override { return length_; }
    // Drops the selection, so a caller must set the start before the length.
    void setSelStart(int posizione) override
    {
        start_ = qBound(0, posizione, int(testo_.size()));
        length_ = 0;
    }
    // Cut to what follows start_: in "12345" with start 3, a length of 10 becomes 2.
    void setSelLength(int lunghezza) override { length_ = qBound(0, lunghezza, int(testo_.size()) - start_); }
    int MaxLength() const override { return maxLength_; }
    void setBackColor(const QColor &colore) override { colore_ = colore; }
    // The colour of the state it is in.
    void setColoreARiposo() override
    {
        colore_ = abilitata ? ModFormattazioneCampi::ColoreAbilitato() : ModFormattazioneCampi::ColoreDisabilitato();
    }
    bool abilitata = true;
    void SetFocus() override { ++rimandato_; }

    QColor colore() const { return colore_; }
    int rimandato() const { return rimandato_; }   // times the user was sent back

    // Keys typed with the editor of `decimali` decimals (0: integer mode).
    void digita(const QString &tasti, int decimali, const EditorNumerico::Regole &regole)
    {
        for (QChar t : tasti)
            tasto(t, decimali, regole);
    }

private:
    void tasto(QChar t, int n, const EditorNumerico::Regole &regole)
    {
        const QString prima = testo_;
        if (t == u'>') {
            // Passed as a variable the editor can change; 0 afterwards means the key is spent and
            // nothing is deleted here.
            int keyCode = 46;
            if (n > 0)
                EditorNumerico::KeyDown_Reali(*this, keyCode, n, regole);
            if (keyCode)
                cancella(false);
        } else {
            int keyAscii = t == u'<' ? 8 : t == u'^' ? 13 : t.unicode();
            if (n > 0)
                EditorNumerico::KeyPress_Reali(*this, keyAscii, n, regole);
            else
                EditorNumerico::KeyPress_Valuta(*this, keyAscii, regole.invioPassaInteri);
            if (keyAscii == 8)
                cancella(true);
            else if (keyAscii && keyAscii != 13)
                inserisci(QChar(keyAscii));
        }
        // Compares with the text before the key, so an edit made by the editor itself counts too,
        // while a refused key raises no change.
        if (n == 0 && testo_ != prima)
            EditorNumerico::Change_Valuta(*this);
    }

    void cancella(bool indietro)
    {
        // Without a selection, one character is selected and then removed: the one before the
        // caret for Backspace, the one after it for Delete. At the end of the text Delete gets
        // length 0 and removes nothing.
        if (length_ == 0) {
            if (indietro && start_ == 0)
                return;
            start_ -= indietro ? 1 : 0;
            length_ = start_ < testo_.size() ? 1 : 0;
        }
        testo_.remove(start_, length_);
        length_ = 0;
    }

    void inserisci(QChar c)
    {
        // Selected characters are about to be replaced, so they don't count: a full box of 15 with
        // one selected still takes a key. A limit of 0 means none.
        if (maxLength_ > 0 && testo_.size() - length_ >= maxLength_)
            return;
        testo_.replace(start_, length_, c);
        ++start_;
        length_ = 0;
    }

    QString testo_;
    int start_ = 0;
    int length_ = 0;
    int maxLength_;
    QColor colore_;
    int rimandato_ = 0;
};
