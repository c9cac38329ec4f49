#pragma once
// Message boxes, input boxes and the beep, through one replaceable prompter:
// the program shows Qt dialogs, tests script the answers and read the texts.
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>

namespace forms {

enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual int msgBox(const QString &prompt, int style, const QString &title) = 0;
    // `cancelled` is set when the user closes the box without confirming.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) = 0;
    // An input box whose typed characters are hidden.
    virtual QString inputPassword(const QString &prompt, const QString &title, bool *cancelled) = 0;
    virtual void beep() = 0;
};

// The program's title, used when a message box is given none.
QString applicationTitle();

int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = {});
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {}, bool *cancelled = nullptr);
QString InputPassword(const QString &prompt, const QString &title = {}, bool *cancelled = nullptr);
void Beep();
// How many beeps the program has given so far: a routine that types for the
// user (a paste) tells from it that a key was refused.
int BeepDati();

// Replaces the prompter (nullptr restores the dialogs); returns the previous one.
Prompter *setPrompter(Prompter *p);
Prompter &prompter();

// For tests: answers from a queue, records everything shown.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString prompt;
        int style = 0;                        // kInputBox, kInputPassword for the input boxes
        QString title;
    };
    static constexpr int kInputBox = -1;
    static constexpr int kInputPassword = -2;
    // An answer that is Enter pressed on the box: its default button, as its
    // style names it (vbDefaultButton1..3; the first when none is named).
    static constexpr int kInvio = 0;
    ScriptedPrompter();                       // installs itself
    ~ScriptedPrompter() override;             // restores the previous prompter

    // Answers given in order; when none is queued a message box answers with
    // its first button (vbOK, vbYes, vbAbort, vbRetry) and an input box cancels.
    // Input boxes and password boxes take their answers from one queue.
    void answer(int msgBoxResult) { answers_.push_back(msgBoxResult); }
    void answerInput(const QString &text) { inputs_.push_back(text); }

    int msgBox(const QString &prompt, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override;
    QString inputPassword(const QString &prompt, const QString &title, bool *cancelled) override;
    void beep() override { ++beeps; }

    QVector<Shown> shown;                     // message and input boxes, in order
    int beeps = 0;
    QStringList prompts() const;
    void clear() { shown.clear(); beeps = 0; }

private:
    QString nextInput(bool *cancelled);
    std::deque<int> answers_;
    std::deque<QString> inputs_;
    Prompter *previous_ = nullptr;
};

} // namespace forms
