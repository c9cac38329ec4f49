#pragma once
// The program's application object: every event is delivered inside one
// catch-all, so that an error no handler caught is shown ("Errore non
// gestito." with the number and the description the error carries) and the
// program goes on, with every window and its unsaved work still there.
//
// `Errori` are the error types that carry a number and a description
// (Number(), Description()), tried in order; any other exception is shown
// with its text.
#include <QApplication>
#include <exception>
#include <type_traits>

namespace forms {

// Beep and the message box for an error that reached the event loop.
void MostraErroreNonGestito(int numero, const QString &descrizione);

template <class... Errori>
class Applicazione : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *destinatario, QEvent *evento) override
    {
        try {
            return QApplication::notify(destinatario, evento);
        } catch (...) {
            mostra(std::current_exception());
            return false;
        }
    }

    // Shows an error caught elsewhere in the same way.
    static void mostra(std::exception_ptr errore)
    {
        try {
            std::rethrow_exception(errore);
        } catch (...) {
            if (!numerato<Errori...>())
                generico();
        }
    }

private:
    // Inside a handler: true when the error in flight is one of the types.
    template <class Primo = void, class... Altri>
    static bool numerato()
    {
        if constexpr (std::is_void_v<Primo>) {
            return false;
        } else {
            try {
                throw;
            } catch (const Primo &e) {
                MostraErroreNonGestito(e.Number(), e.Description());
                return true;
            } catch (...) {
                return numerato<Altri...>();
            }
        }
    }
    static void generico()
    {
        try {
            throw;
        } catch (const std::exception &e) {
            MostraErroreNonGestito(0, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            MostraErroreNonGestito(0, QString());
        }
    }
};

} // namespace forms
