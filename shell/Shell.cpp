#include "Shell.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFinestre.h"
#include "ModFormattazioneCampi.h"
#include "forms.h"
#include "frmAbout.h"
#include "frmPasswordDB.h"
#include "frmUtenti.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

void Inizializza()
{
    forms::RegistraFinestra(QStringLiteral("frmUtenti"), [] { return new frmUtenti; });
    forms::RegistraFinestra(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    FunzioniComuni::ImpostaRichiestaPassword([](const QString &nomeDatabase, QString &password) {
        frmPasswordDB f;
        f.lblNomeDatabase->setText(nomeDatabase);
        f.ShowModal();
        if (f.PremutoAnnulla)
            return false;
        password = f.PasswordDB;
        return true;
    });
    RegistraManutenzione();
}

int VersioneMaggiore() { return KN_VERSION_MAJOR; }
int VersioneMinore() { return KN_VERSION_MINOR; }
int VersioneRevisione() { return KN_VERSION_REVISION; }

QString TestoVersione()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VersioneMaggiore(), 2, 10, QLatin1Char('0'))
        .arg(VersioneMinore(), 2, 10, QLatin1Char('0'))
        .arg(VersioneRevisione(), 4, 10, QLatin1Char('0'));
}

QLabel *etichetta(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *campoTesto(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    aspettoFocus(e);
    return e;
}

QLineEdit *campoPassword(QWidget *parent, const char *name)
{
    QLineEdit *e = campoTesto(parent, QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QLineEdit *campoData(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    forms::Eventi &ev = forms::eventi(e);
    ev.GotFocus = [e] { ModFormattazioneCampi::GotFocus_Campo(*e); };
    ev.LostFocus = [e] {
        ModFormattazioneCampi::ImpostaColoreSfondo(*e, ModFormattazioneCampi::ColoreAbilitato());
        ModFormattazioneCampi::LostFocus_Data(*e);
    };
    return e;
}

QPushButton *pulsante(QWidget *parent, const char *name, const QString &text, std::function<void()> click)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    forms::eventi(b).Click = std::move(click);
    return b;
}

QHBoxLayout *pulsantiADestra(std::initializer_list<QPushButton *> pulsanti)
{
    auto *riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton *b : pulsanti)
        riga->addWidget(b);
    return riga;
}

void aspettoFocus(QLineEdit *campo)
{
    forms::Eventi &e = forms::eventi(campo);
    e.GotFocus = [campo] { ModFormattazioneCampi::GotFocus_Campo(*campo); };
    e.LostFocus = [campo] { ModFormattazioneCampi::LostFocus_Campo(*campo); };
}

void centra(QWidget *w)
{
    w->adjustSize();
    FunzioniComuni::CentraForm(*w);
}

} // namespace shell
