// Answering the prompts of a running command from inside the loop it waits
// in, as a user types at them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace harness {

// Once the command line shows a step's prompt (after what the previous step
// answered), the step runs: typically it types its keys into the prompt
// line. A thread timer looks every few milliseconds; timer messages come
// only when the queue holds nothing else, so what a step types is handled
// before the next step looks. One at a time.
class PromptAnswers {
public:
    PromptAnswers();
    ~PromptAnswers();
    PromptAnswers(const PromptAnswers&) = delete;
    PromptAnswers& operator=(const PromptAnswers&) = delete;

    // Types keys (as type() does) once the prompt shows.
    PromptAnswers& when(const std::string& prompt, const std::string& keys);
    PromptAnswers& then(const std::string& prompt, std::function<void()> step);

    size_t stepsLeft() const { return m_steps.size() - m_next; }
    // What the command line showed since the answers were set up.
    std::string shown() const { return m_transcript.text(); }

private:
    static void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD);
    void tick();

    struct Step {
        std::string prompt;
        std::function<void()> run;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
    size_t m_from = 0;   // where the next prompt is looked for in shown()
    Transcript m_transcript;
    UINT_PTR m_timer = 0;
};

}  // namespace harness
