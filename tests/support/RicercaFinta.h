#pragma once
// A lookup server that stands in for F4Kestro in the tests of windows: it
// records its calls (with RicercaInCorso during each) and gives the queued
// answers, an empty text when none is left (a list confirmed on no row); the
// answer Chiusa is a list closed without a choice. With `prendeIlFuoco` its
// list takes the focus while it is shown, as on a screen with a window manager.
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "clsRicerca.h"
#include "support/FuocoAltrove.h"
#include <memory>
#include <QList>
#include <QStringList>

class RicercaFinta : public clsRicerca {
public:
    struct Chiamata {
        QString metodo, testo, nomeDBase, tipo;
        bool inCorso;   // RicercaInCorso during the call
    };
    QList<Chiamata> chiamate;
    QStringList risposte;
    bool prendeIlFuoco = false;
    inline static const QString Chiusa = QStringLiteral("<lista chiusa>");

    bool ListaChiusa() const override { return chiusa_; }

    double GetCambio(const QString &, vb::Variant *, vb::Variant *) override { return 0; }
    QString F4CliFor(const QString &s, const QString &db, const QString &t, vb::Variant *) override
    {
        return risposta("F4CliFor", s, db, t);
    }
#define KN_F4(nome) \
    QString nome(const QString &s, const QString &db, const QString &t) override { return risposta(#nome, s, db, t); }
    KN_F4(F4Pagamenti) KN_F4(F4CauMag) KN_F4(F4CodIva) KN_F4(F4Destinazioni) KN_F4(F4Listini) KN_F4(F4Spedizioni)
    KN_F4(F4Valute) KN_F4(F4Banche) KN_F4(F4Gruppi) KN_F4(F4Articoli) KN_F4(F4Diba) KN_F4(F4DocVe) KN_F4(F4Zone)
    KN_F4(F4Centri) KN_F4(F4Lavorazioni) KN_F4(F4Nazioni) KN_F4(F4Linee) KN_F4(F4Contratti) KN_F4(F4GruppiCliFor)
    KN_F4(F4ContrattiPeriodici) KN_F4(F4Contropartite) KN_F4(F4Sedi) KN_F4(F4SediDestinazioni)
#undef KN_F4
    vb::Variant MakeSqlCondizione(QVector<vb::Variant> &) override { return QString(); }
    vb::Variant Show_Form_Lookup(vb::Variant &, vb::Variant &, vb::Variant &, vb::Variant *, vb::Variant *,
                                 vb::Variant *) override
    {
        return {};
    }

private:
    QString risposta(const char *metodo, const QString &s, const QString &db, const QString &t)
    {
        chiamate.append({QLatin1String(metodo), s, db, t, ModFormattazioneCampi::RicercaInCorso});
        if (prendeIlFuoco)
            PrendiIlFuoco();
        const QString r = risposte.isEmpty() ? QString() : risposte.takeFirst();
        chiusa_ = r == Chiusa;
        return chiusa_ ? QString() : r;
    }

    bool chiusa_ = false;
};

// A new stand-in made the program's lookup server, with its answers queued.
inline RicercaFinta &InstallaRicercaFinta(QStringList risposte = {})
{
    auto finto = std::make_unique<RicercaFinta>();
    finto->risposte = std::move(risposte);
    RicercaFinta &r = *finto;
    ModFormattazioneCampi::ServerRicerca = std::move(finto);
    return r;
}
