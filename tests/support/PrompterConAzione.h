#pragma once
// Message boxes answered from the queue, with something done while the user
// reads the question (another window or station saving meanwhile).
#include "prompter.h"
#include <functional>
#include <utility>

class PrompterConAzione : public forms::ScriptedPrompter {
public:
    std::function<void()> allaDomanda;           // run at each question
    std::function<void()> allaProssimaDomanda;   // run at the next question only

    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        if (allaProssimaDomanda)
            std::exchange(allaProssimaDomanda, nullptr)();
        if (allaDomanda)
            allaDomanda();
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
};
