// Acting on modal dialogs from inside their own modal loops, as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace harness {

// A dialog window as a user sees it, and what a user does to it. Input is
// posted to the dialog's queue, so it takes effect once the modal loop
// handles it.
class Dialog {
public:
    explicit Dialog(HWND hwnd) : m_hwnd(hwnd) {}
    HWND hwnd() const { return m_hwnd; }

    std::string caption() const;
    // A direct child control by id; null when there is none.
    HWND item(int id) const;
    std::string itemText(int id) const;
    // The items a combo box lists, in order.
    std::vector<std::string> comboTexts(int id) const;
    RECT clientRect() const;
    // The control's window rectangle in the dialog's client coordinates.
    RECT itemRect(int id) const;
    // The id of the control with the keyboard focus; 0 when the focus is
    // not on a control of this dialog.
    int focusId() const;

    void click(int id) const;
    // Key down and up, to the focus when it is in the dialog, else to the
    // dialog itself.
    void key(UINT vk) const;
    // The dialog's own timer message, as SetTimer would deliver it.
    void postTimer(UINT_PTR id) const;

private:
    HWND m_hwnd;
};

// The visible, enabled dialog of this thread that lies on top (the one a
// modal loop runs for), or null.
HWND topDialog();

// Watches this thread's modal windows for the whole run, so that a test
// fails within seconds instead of hanging: a modal dialog (its owner
// disabled) or a popup menu that stays on top for boundMs while no driver
// step runs on it fails the running test and is closed (Cancel for a dialog,
// the menu ended). The drivers' steps count as progress; their repeated
// answers do not, so a dialog that refuses its answer is caught too.
// Gives the bound it replaces.
int watchModalWindows(int boundMs);
// A driver has acted on this window: its time on top starts again.
void modalProgress(HWND hwnd);

// A dialog as it was when it was destroyed.
struct DialogRecord {
    std::string caption;
    std::map<int, std::string> texts;   // window text of each child control by id
    std::map<int, HICON> icons;         // the icon each icon static shows, by id
};

// Runs steps on this thread's dialogs from inside their modal loops. A
// thread timer looks every few milliseconds; each look that finds a dialog
// on top runs the next step on it. Timer messages come only when the queue
// holds nothing else, so what a step posts is handled before the next step.
// One driver at a time.
class DialogDriver {
public:
    using Step = std::function<void(const Dialog&)>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    DialogDriver& then(Step step);
    // Once the steps have run, every dialog that shows is answered by a
    // click on this control.
    DialogDriver& answerRest(int id);

    size_t stepsLeft() const { return m_steps.size() - m_next; }
    // A step is running (and may wait inside, with its own bounds).
    bool busy() const { return m_inStep; }
    // Every dialog destroyed while the driver lived, in order.
    const std::vector<DialogRecord>& closed() const { return m_closed; }

private:
    static void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD);
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam);
    void tick();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_answer = 0;
    std::vector<DialogRecord> m_closed;
    UINT_PTR m_timer = 0;
    HHOOK m_hook = nullptr;
    bool m_inStep = false;
};

}  // namespace harness
