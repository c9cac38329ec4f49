// The folders the RiBa files go to: listed, cleared inside themselves only.
#include "CartelleRiba.h"
#include "Contesto.h"
#include "cartelle.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes the parent folders first, because opening a QFile for writing does not create them. A
// failed assertion here returns from this helper only, not from the calling test.
void crea(const QString &percorso)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// An absent folder gives no value, while an emptied one gives an empty list, so the two states
// stay distinct. Exclusions are full paths, whereas the listing returns bare names.
TEST(CartelleRiba, ElencoESvuotamento)
{
    QTemporaryDir radice, fuori;
    const QString cartella = radice.filePath(u"A"_s);
    EXPECT_FALSE(Scadenze::ContenutoCartellaRiba(cartella).has_value());   // not ready
    crea(cartella + u"/vecchio.txt"_s);
    crea(cartella + u"/.nascosto"_s);
    crea(cartella + u"/sub/dentro.txt"_s);
    crea(cartella + u"/RIB00001.001"_s);
    crea(fuori.filePath(u"salvo.txt"_s));
    // The link points to a folder outside the root, so a recursive removal that followed it would
    // delete salvo.txt.
    ASSERT_TRUE(QFile::link(fuori.path(), cartella + u"/collegamento"_s));
    const QStringList esclusi{cartella + u"/RIB00001.001"_s};
    // Real subfolders are bracketed and the link to a folder is not. The expected order ignores
    // the brackets: "[sub]" sorts as "sub", between "collegamento" and "vecchio.txt".
    EXPECT_EQ(Scadenze::ContenutoCartellaRiba(cartella, esclusi).value(),
              (QStringList{u".nascosto"_s, u"collegamento"_s, u"[sub]"_s, u"vecchio.txt"_s}));
    QString errore;
    ASSERT_TRUE(Scadenze::SvuotaCartellaRiba(cartella, esclusi, &errore)) << errore.toStdString();
    EXPECT_EQ(Scadenze::ContenutoCartellaRiba(cartella, esclusi).value(), QStringList{});
    EXPECT_TRUE(QFile::exists(cartella + u"/RIB00001.001"_s));     // written earlier in the run
    EXPECT_TRUE(QFile::exists(fuori.filePath(u"salvo.txt"_s)));     // the link went, not its target
}

TEST(CartelleRiba, CartelleCheNonSiSvuotano)
{
    QTemporaryDir programma;
    // Declared after the temporary folder, so the previous program folder is restored before this
    // one is deleted.
    CartellaProgramma cp(programma.path());
    QString errore;
    // The last entry is the parent of the program folder: emptying it would take the program
    // folder along.
    for (const QString &c : {u"/"_s, QDir::homePath(), programma.path(), QFileInfo(programma.path()).absolutePath()}) {
        EXPECT_FALSE(Scadenze::SvuotaCartellaRiba(c, {}, &errore)) << c.toStdString();
        EXPECT_TRUE(errore.contains(u"non può essere svuotata"_s)) << errore.toStdString();
    }
}

TEST(CartelleRiba, ImpostazioniEPredefinite)
{
    QTemporaryDir programma, casa;
    CartellaProgramma cp(programma.path());
    const QByteArray vecchiaCasa = qgetenv("HOME");
    // The default folder is created under the home, so HOME points to a temporary folder to keep
    // the user's own home untouched.
    qputenv("HOME", casa.path().toUtf8());
    QFile ini(programma.filePath(u"KestroNova.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("CartellaRibaB=/media/chiavetta\n");
    // Closing flushes the buffered text, so the settings are on disk before they are read.
    ini.close();
    EXPECT_EQ(Scadenze::CartellaRiba(u"B:"_s), u"/media/chiavetta"_s);
    // Only B has a key in the file, so A falls back to RIBA/A under the home, and the lookup
    // itself creates that folder.
    EXPECT_EQ(Scadenze::CartellaRiba(u"A:"_s), casa.filePath(u"RIBA/A"_s));
    EXPECT_TRUE(QFileInfo(casa.filePath(u"RIBA/A"_s)).isDir());
    qputenv("HOME", vecchiaCasa);
}

} // namespace

// --- The dialog, on a folder of the test

#include "fixture.h"
#include "frmRIBA.h"
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

TEST(FinestraRIBA, ElencaSvuotaEChiude)
{
    assicuraApplicazione();
    QTemporaryDir programma, cartelle;
    CartellaProgramma cp(programma.path());
    const QString a = cartelle.filePath(u"A"_s);
    // "manca" is never created, which is what makes B not ready below.
    ScriviCartelleRiba(programma.path(), a, cartelle.filePath(u"manca"_s));
    crea(a + u"/vecchio.txt"_s);
    crea(a + u"/sub/dentro.txt"_s);
    forms::ScriptedPrompter prompter;

    // A missing folder: the drive is not ready, and the choice comes back.
    auto *f = new frmRIBA;
    f->DesBanca = u"Intesa"_s;
    f->Show();
    EXPECT_EQ(f->optA->toolTip(), a);
    f->optB->setChecked(true);
    f->cmdOk_Click();
    ASSERT_TRUE(Messaggio(prompter, 0, u"Inserire un dischetto formattato nell'unità B:"_s, forms::vbExclamation,
                          u"UNITA' NON PRONTA"_s));
    EXPECT_TRUE(f->fraCopia->isVisible());

    f->optA->setChecked(true);
    f->cmdOk_Click();
    ASSERT_TRUE(f->fraCancella->isVisible());
    QStringList voci;
    for (int i = 0; i < f->lstFile->count(); ++i)
        voci << f->lstFile->item(i)->text();
    EXPECT_EQ(voci, (QStringList{u"[sub]"_s, u"vecchio.txt"_s}));
    f->cmdCancella_Click();
    // The pointer is only compared with the open forms from here on, never dereferenced, since the
    // form has closed.
    EXPECT_FALSE(forms::Forms().contains(f));       // cleared, accepted, closed
    QApplication::processEvents();
    // Hidden must be asked for explicitly, or a leftover dot file would pass as empty.
    EXPECT_TRUE(QDir(a).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The single message is the earlier one about B; clearing A raised none.
    EXPECT_EQ(prompter.shown.size(), 1);
}

TEST(FinestraRIBA, LaCasaNonSiSvuota)
{
    assicuraApplicazione();
    QTemporaryDir programma;
    CartellaProgramma cp(programma.path());
    // Folder A is the real home here, so this test relies on the refusal to clear it.
    ScriviCartelleRiba(programma.path(), QDir::homePath(), programma.path() + u"/B"_s);
    forms::ScriptedPrompter prompter;
    auto *f = new frmRIBA;
    f->Show();
    f->cmdOk_Click();
    if (f->fraCancella->isVisible()) {      // the home is seldom empty
        f->cmdCancella_Click();
        EXPECT_FALSE(forms::Forms().contains(f));   // the run stops at this list
        ASSERT_TRUE(Messaggio(prompter, 0, u"Errore non gestito. Codice: 75"_s, forms::vbExclamation,
                              u"GESTIONE AVANZATA DEGLI ERRORI"_s));
    }
    EXPECT_TRUE(QDir::home().exists());
    // The form may already have closed itself, so it is unloaded only while still listed.
    if (forms::Forms().contains(f))
        f->Unload();
}

} // namespace
