#pragma once
// The questions and messages an action shows, the scripted answers given to
// them in order.
#include "prompter.h"
#include <QList>
#include <QStringList>
#include <functional>

inline QStringList Domande(forms::ScriptedPrompter &prompter, const QList<int> &risposte, const std::function<void()> &azione)
{
    prompter.clear();
    for (int r : risposte)
        prompter.answer(r);
    azione();
    return prompter.prompts();
}
