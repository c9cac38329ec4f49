#pragma once
// What the three windows of the bank-code server share: the archive named by
// NomeDB, opened by each window for itself, the read-lock release, the
// window centred on the screen and the warnings titled with the caption in
// capitals.
#include "dao.h"
#include "forms.h"

class FinestraFiliax : public forms::Form {
public:
    QString NomeDB;

    // Opens NomeDB shared; false on any error.
    bool ApriArchivi();
    void SbloccaDB();

protected:
    explicit FinestraFiliax(const QString &nome) : Form(nome) {}
    void centra();
    // Beep and the exclamation box, titled with the caption in capitals.
    void avviso(const QString &testo);
    // Centred, the archive opened; false (told) when it cannot be.
    bool apri();

    dao::Database db_;
    bool aperto_ = false;
};
