#include "answers.h"

namespace harness {

namespace {
PromptAnswers* g_answers = nullptr;
}

PromptAnswers::PromptAnswers()
{
    g_answers = this;
    m_timer = SetTimer(nullptr, 0, 10, onTick);
}

PromptAnswers::~PromptAnswers()
{
    KillTimer(nullptr, m_timer);
    g_answers = nullptr;
}

PromptAnswers& PromptAnswers::when(const std::string& prompt, const std::string& keys)
{
    return then(prompt, [keys] { type(keys); });
}

PromptAnswers& PromptAnswers::then(const std::string& prompt, std::function<void()> step)
{
    m_steps.push_back({ prompt, std::move(step) });
    return *this;
}

void CALLBACK PromptAnswers::onTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_answers)
        g_answers->tick();
}

void PromptAnswers::tick()
{
    if (m_next >= m_steps.size())
        return;
    std::string text = shown();
    size_t at = text.find(m_steps[m_next].prompt, m_from);
    if (at == std::string::npos)
        return;
    m_from = at + m_steps[m_next].prompt.size();
    m_steps[m_next++].run();
}

}  // namespace harness
