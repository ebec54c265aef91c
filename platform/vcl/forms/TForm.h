#pragma once

#include "platform/vcl/controls/ModalHost.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/FormBinding.h"
#include "platform/vcl/values/Events.h"
#include "platform/vcl/values/TModalResult.h"
#include "platform/vcl/values/TSet.h"
#include "platform/vcl/values/TWindowState.h"

#include <optional>
#include <string>
#include <utility>

enum class NativeKey;
class NativeWindow;
class TBitBtn;
class TMainMenu;

enum TFormBorderStyle {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin,
};

enum TBorderIcon {
    biSystemMenu,
    biMinimize,
    biMaximize,
    biHelp,
};

using TBorderIcons = TSet<TBorderIcon>;

// A top-level window built from a stored form description. A form class declares its
// fields and handlers and then has the form loader read its form:
//
//     TForm1::TForm1(TComponent* owner) : TForm(owner)
//     {
//         DeclareField("ListBox1", ListBox1);
//         DeclareHandler("FormCreate", TNotifyEvent([this](TObject* s) { FormCreate(s); }));
//         FormLoader::LoadForm(*this, ":/forms/Unit1.dfm");
//     }
//
// Left and Top are the position of the frame, Width and Height its outer size; the
// client area excludes the frame and the menu bar. Closing the main form ends the
// program, closing any other form only hides it.
//
// Every form but the main form is owned by the application, as its windows are on the
// platform: it has no taskbar entry of its own, stays above the main form, is minimised
// and restored with it, and can still be minimised on its own.
class TForm : public TWinControl, public ModalHost {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Makes the form visible if it is hidden, at the place it was hidden from and in its
    // WindowState, then raises and activates it.
    void Show();
    void Hide();
    void Close();

    bool Visible() const override;
    void SetVisible(bool visible) override;

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    void SetClientWidth(int width);
    int ClientHeight() const;
    void SetClientHeight(int height);

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle borderStyle);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons borderIcons);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState windowState);
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);
    // The control that gets the focus when the form is activated; when none is set, the
    // first control in tab order that takes the focus does.
    TWinControl* ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl* control);
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult modalResult) override { m_modalResult = modalResult; }
    // The density the stored positions were made for, and the text height of the form's
    // font there; kept as stored, since the back end scales logical pixels on denser
    // screens.
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int textHeight) { m_textHeight = textHeight; }

    const PropertyList& StoredProperties() const override;

    // What the form class declared for its loader.
    FormBinding& Binding() { return m_binding; }
    // While the loader reads the stored form, a stored Visible waits for Loaded, which
    // then runs OnCreate and shows the form if Visible was set.
    void SetLoading(bool loading) { m_loading = loading; }
    void Loaded();

    // Runs once the stored form is loaded, inside the guard: a failure is reported and
    // the construction goes on.
    TNotifyEvent OnCreate;

protected:
    template <class T>
    void DeclareField(const std::string& name, T*& field)
    {
        m_binding.DeclareField(name, field);
    }
    void DeclareHandler(const std::string& name, TNotifyEvent handler);
    void DeclareHandler(const std::string& name, TMouseEvent handler);

    void CaptionChanged() override;
    void Notification(TComponent* component) override;

private:
    struct Bounds {
        int left { 0 };
        int top { 0 };
        int width { 0 };
        int height { 0 };
    };

    bool KeyPressed(NativeKey key, bool plain);
    void FocusFirstControl();
    TBitBtn* FindButton(bool isDefault) const;
    void ResizeWindow(int width, int height);
    // Gives the window, before it is first shown, the outer bounds it was given while its
    // frame was still unknown.
    void ApplyOuterBounds();
    bool IsOwned() const;
    void MinimizedChanged(bool minimized);
    // The main form was minimised or restored; an owned form follows it.
    void OwnerMinimized(bool minimized);
    void ApplyWindowFlags();

    NativeWindow* m_window { nullptr };
    FormBinding m_binding;
    TMainMenu* m_menu { nullptr };
    TWinControl* m_activeControl { nullptr };
    std::optional<std::pair<int, int>> m_hiddenAt;
    // Bounds given before the window was first shown, frame included.
    std::optional<Bounds> m_outerBounds;
    TFormBorderStyle m_borderStyle { bsSizeable };
    TBorderIcons m_borderIcons { biSystemMenu, biMinimize, biMaximize };
    TWindowState m_windowState { wsNormal };
    TModalResult m_modalResult { mrNone };
    int m_pixelsPerInch { 96 };
    int m_textHeight { 13 };
    bool m_loading { false };
    bool m_showWhenLoaded { false };
    bool m_shownOnce { false };
    // An owned form that the user had minimised on its own when the main form was
    // minimised; it stays minimised when the main form comes back.
    bool m_minimizedAlone { false };
    // The last size given was the client size (kept when a menu bar comes or goes)
    // rather than the outer size.
    bool m_keepClientSize { false };
};
