#include "platform/vcl/forms/FormLoader.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/forms/ComponentRegistry.h"
#include "platform/vcl/controls/TBevel.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/reader/EFormError.h"

#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// A value the property cannot take; SetProperty adds the file and the line.
struct ValueProblem {
    std::string text;
};

[[noreturn]] void Problem(std::string text)
{
    throw ValueProblem { std::move(text) };
}

const char* KindName(FormValue::Kind kind)
{
    switch (kind) {
    case FormValue::Kind::Integer:
        return "a number";
    case FormValue::Kind::String:
        return "a string";
    case FormValue::Kind::Identifier:
        return "a name";
    case FormValue::Kind::Set:
        return "a set";
    case FormValue::Kind::List:
        return "a list";
    case FormValue::Kind::Binary:
        return "binary data";
    }
    return "a value";
}

void Expect(const FormProperty& property, FormValue::Kind kind)
{
    if (property.value.kind != kind)
        Problem(property.name + " takes " + KindName(kind) + ", not " + KindName(property.value.kind));
}

int IntegerOf(const FormProperty& property)
{
    Expect(property, FormValue::Kind::Integer);
    if (property.value.integer < std::numeric_limits<int>::min() || property.value.integer > std::numeric_limits<int>::max())
        Problem(property.name + " is out of range");
    return static_cast<int>(property.value.integer);
}

const std::string& NameOf(const FormProperty& property)
{
    Expect(property, FormValue::Kind::Identifier);
    return property.value.text;
}

const std::string& StringOf(const FormProperty& property)
{
    Expect(property, FormValue::Kind::String);
    return property.value.text;
}

template<class E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

template<class E>
E EnumOf(const FormProperty& property, Names<E> names)
{
    const std::string& name = NameOf(property);
    for (const auto& [text, value] : names) {
        if (text == name)
            return value;
    }
    Problem(name + " is no value of " + property.name);
}

template<class E>
TSet<E> SetOf(const FormProperty& property, Names<E> names)
{
    Expect(property, FormValue::Kind::Set);
    TSet<E> result;
    for (const std::string& element : property.value.elements) {
        bool known = false;
        for (const auto& [text, value] : names) {
            if (text == element) {
                result.Include(value);
                known = true;
            }
        }
        if (!known)
            Problem(element + " is no value of " + property.name);
    }
    return result;
}

bool BooleanOf(const FormProperty& property)
{
    return EnumOf<bool>(property, { { "True", true }, { "False", false } });
}

// Integers are the colour's bits, written as a signed or an unsigned 32-bit number.
TColor ColorOf(const FormProperty& property)
{
    if (property.value.kind == FormValue::Kind::Integer) {
        std::int64_t value = property.value.integer;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::uint32_t>::max())
            Problem(property.name + " is out of range");
        return static_cast<TColor>(static_cast<std::uint32_t>(value));
    }
    return EnumOf<TColor>(property,
        { { "clScrollBar", clScrollBar }, { "clBackground", clBackground }, { "clActiveCaption", clActiveCaption },
            { "clInactiveCaption", clInactiveCaption }, { "clMenu", clMenu }, { "clWindow", clWindow },
            { "clWindowFrame", clWindowFrame }, { "clMenuText", clMenuText }, { "clWindowText", clWindowText },
            { "clCaptionText", clCaptionText }, { "clActiveBorder", clActiveBorder },
            { "clInactiveBorder", clInactiveBorder }, { "clAppWorkSpace", clAppWorkSpace },
            { "clHighlight", clHighlight }, { "clHighlightText", clHighlightText }, { "clBtnFace", clBtnFace },
            { "clBtnShadow", clBtnShadow }, { "clGrayText", clGrayText }, { "clBtnText", clBtnText },
            { "clInactiveCaptionText", clInactiveCaptionText }, { "clBtnHighlight", clBtnHighlight },
            { "cl3DDkShadow", cl3DDkShadow }, { "cl3DLight", cl3DLight }, { "clInfoText", clInfoText },
            { "clInfoBk", clInfoBk }, { "clHotLight", clHotLight },
            { "clGradientActiveCaption", clGradientActiveCaption },
            { "clGradientInactiveCaption", clGradientInactiveCaption }, { "clMenuHighlight", clMenuHighlight },
            { "clMenuBar", clMenuBar }, { "clBlack", clBlack }, { "clMaroon", clMaroon }, { "clGreen", clGreen },
            { "clOlive", clOlive }, { "clNavy", clNavy }, { "clPurple", clPurple }, { "clTeal", clTeal },
            { "clGray", clGray }, { "clSilver", clSilver }, { "clRed", clRed }, { "clLime", clLime },
            { "clYellow", clYellow }, { "clBlue", clBlue }, { "clFuchsia", clFuchsia }, { "clAqua", clAqua },
            { "clWhite", clWhite }, { "clNone", clNone }, { "clDefault", clDefault } });
}

TCursor CursorOf(const FormProperty& property)
{
    if (property.value.kind == FormValue::Kind::Integer)
        return IntegerOf(property);
    return EnumOf<TCursor>(property,
        { { "crDefault", crDefault }, { "crNone", crNone }, { "crArrow", crArrow }, { "crCross", crCross },
            { "crIBeam", crIBeam }, { "crSizeNESW", crSizeNESW }, { "crSizeNS", crSizeNS },
            { "crSizeNWSE", crSizeNWSE }, { "crSizeWE", crSizeWE }, { "crUpArrow", crUpArrow },
            { "crHourGlass", crHourGlass }, { "crNo", crNo }, { "crHelp", crHelp },
            { "crHandPoint", crHandPoint }, { "crSizeAll", crSizeAll } });
}

TFontCharset CharsetOf(const FormProperty& property)
{
    if (property.value.kind == FormValue::Kind::Integer) {
        int value = IntegerOf(property);
        if (value < 0 || value > 255)
            Problem(property.name + " is out of range");
        return static_cast<TFontCharset>(value);
    }
    return EnumOf<TFontCharset>(property,
        { { "ANSI_CHARSET", 0 }, { "DEFAULT_CHARSET", 1 }, { "SYMBOL_CHARSET", 2 }, { "MAC_CHARSET", 77 },
            { "SHIFTJIS_CHARSET", 128 }, { "HANGEUL_CHARSET", 129 }, { "JOHAB_CHARSET", 130 },
            { "GB2312_CHARSET", 134 }, { "CHINESEBIG5_CHARSET", 136 }, { "GREEK_CHARSET", 161 },
            { "TURKISH_CHARSET", 162 }, { "VIETNAMESE_CHARSET", 163 }, { "HEBREW_CHARSET", 177 },
            { "ARABIC_CHARSET", 178 }, { "BALTIC_CHARSET", 186 }, { "RUSSIAN_CHARSET", 204 },
            { "THAI_CHARSET", 222 }, { "EASTEUROPE_CHARSET", 238 }, { "OEM_CHARSET", 255 } });
}

TModalResult ModalResultOf(const FormProperty& property)
{
    if (property.value.kind == FormValue::Kind::Integer)
        return IntegerOf(property);
    return EnumOf<TModalResult>(property,
        { { "mrNone", mrNone }, { "mrOk", mrOk }, { "mrCancel", mrCancel }, { "mrAbort", mrAbort },
            { "mrRetry", mrRetry }, { "mrIgnore", mrIgnore }, { "mrYes", mrYes }, { "mrNo", mrNo },
            { "mrAll", mrAll } });
}

// A setting that the layer keeps at the platform's default only: any other value is
// refused rather than silently ignored.
void Only(const FormProperty& property, bool supported)
{
    if (!supported)
        Problem(property.name + " = " + property.value.text + " is not supported");
}

}

FormLoader::FormLoader(TForm& form, FormBinding& binding, const std::string& fileName)
    : m_form(form)
    , m_binding(binding)
    , m_fileName(fileName)
{
}

void FormLoader::Load(const FormObject& root)
{
    std::string formClass = m_form.ClassName();
    if (root.className != formClass)
        Fail(root.line, "the form text describes a " + root.className + ", not a " + formClass);
    try {
        m_form.SetName(root.name);
    } catch (const Exception& failure) {
        Fail(root.line, failure.Message());
    }
    LoadObject(m_form, root);
    ResolveReferences();
    for (const FormBinding::Field& field : m_binding.Fields()) {
        if (!field.bound)
            Fail(root.line, "no component of the form text fills the field " + field.name);
    }
}

void FormLoader::LoadObject(TComponent& component, const FormObject& object)
{
    for (const FormProperty& property : object.properties)
        SetProperty(component, object, property);
    for (const FormObject& child : object.children)
        CreateChild(component, object, child);
}

void FormLoader::CreateChild(TComponent& container, const FormObject& containerObject, const FormObject& object)
{
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(object.className);
    if (!factory)
        Fail(object.line, "unknown class " + object.className);
    if (m_form.FindComponent(object.name) || object.name == m_form.Name())
        Fail(object.line, "a component named " + object.name + " already exists");
    FormBinding::Field* field = m_binding.FindField(object.name);
    if (!field)
        Fail(object.line, "the form has no field " + object.name);

    TComponent* component = (*factory)(&m_form);
    component->SetName(object.name);
    if (!field->bind(component))
        Fail(object.line, object.name + " is a " + object.className + ", which its field of type " + field->typeName + " cannot hold");
    field->bound = true;

    if (auto* control = dynamic_cast<TControl*>(component)) {
        auto* parent = dynamic_cast<TWinControl*>(&container);
        if (!parent)
            Fail(object.line, containerObject.name + " cannot hold the control " + object.name);
        control->SetParent(parent);
    } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
        if (auto* menu = dynamic_cast<TMenu*>(&container))
            menu->Items()->Add(item);
        else if (auto* parentItem = dynamic_cast<TMenuItem*>(&container))
            parentItem->Add(item);
        else
            Fail(object.line, "the menu item " + object.name + " lies outside a menu");
    } else if (dynamic_cast<TMenu*>(&container) || dynamic_cast<TMenuItem*>(&container)) {
        Fail(object.line, "a menu holds menu items only, not " + object.name);
    }
    LoadObject(*component, object);
}

void FormLoader::SetProperty(TComponent& component, const FormObject& object, const FormProperty& property)
{
    try {
        bool known = false;
        if (auto* form = dynamic_cast<TForm*>(&component))
            known = SetFormProperty(*form, property);
        else if (auto* listBox = dynamic_cast<TListBox*>(&component))
            known = SetListBoxProperty(*listBox, property);
        else if (auto* checkBox = dynamic_cast<TCheckBox*>(&component))
            known = SetCheckBoxProperty(*checkBox, property);
        else if (auto* label = dynamic_cast<TLabel*>(&component))
            known = SetLabelProperty(*label, property);
        else if (auto* button = dynamic_cast<TBitBtn*>(&component))
            known = SetBitBtnProperty(*button, property);
        else if (auto* bevel = dynamic_cast<TBevel*>(&component))
            known = SetBevelProperty(*bevel, property);
        else if (auto* groupBox = dynamic_cast<TGroupBox*>(&component))
            known = SetGroupBoxProperty(*groupBox, property);
        else if (auto* control = dynamic_cast<TControl*>(&component))
            known = SetControlProperty(*control, property);
        else if (auto* item = dynamic_cast<TMenuItem*>(&component))
            known = SetMenuItemProperty(*item, property);
        else if (auto* menu = dynamic_cast<TMenu*>(&component))
            known = SetMenuProperty(*menu, property);
        if (!known)
            Fail(property.line, "unknown property " + property.name + " of " + object.className);
    } catch (const ValueProblem& problem) {
        Fail(property.line, problem.text);
    } catch (const EFormError&) {
        throw;
    } catch (const Exception& failure) {
        Fail(property.line, failure.Message());
    }
}

bool FormLoader::SetFormProperty(TForm& form, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Caption")
        form.SetCaption(StringOf(property));
    else if (name == "ClientWidth")
        form.SetClientWidth(IntegerOf(property));
    else if (name == "ClientHeight")
        form.SetClientHeight(IntegerOf(property));
    else if (name == "BorderStyle")
        form.SetBorderStyle(EnumOf<TFormBorderStyle>(property,
            { { "bsNone", bsNone }, { "bsSingle", bsSingle }, { "bsSizeable", bsSizeable }, { "bsDialog", bsDialog },
                { "bsToolWindow", bsToolWindow }, { "bsSizeToolWin", bsSizeToolWin } }));
    else if (name == "BorderIcons")
        form.SetBorderIcons(SetOf<TBorderIcon>(property,
            { { "biSystemMenu", biSystemMenu }, { "biMinimize", biMinimize }, { "biMaximize", biMaximize }, { "biHelp", biHelp } }));
    else if (name == "WindowState")
        form.SetWindowState(EnumOf<TWindowState>(property,
            { { "wsNormal", wsNormal }, { "wsMinimized", wsMinimized }, { "wsMaximized", wsMaximized } }));
    else if (name == "Menu")
        Refer<TMainMenu>(property, "TMainMenu", [&form](TMainMenu* menu) { form.SetMenu(menu); });
    else if (name == "ActiveControl")
        Refer<TWinControl>(property, "TWinControl", [&form](TWinControl* control) { form.SetActiveControl(control); });
    else if (name == "PixelsPerInch")
        form.SetPixelsPerInch(IntegerOf(property));
    else if (name == "TextHeight")
        form.SetTextHeight(IntegerOf(property));
    else if (name == "OnCreate")
        form.OnCreate = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    else if (name == "OldCreateOrder")
        // OnCreate runs once the form is loaded, at the end of its class's constructor,
        // in either order.
        BooleanOf(property);
    else if (name == "Position")
        // The stored Left and Top are used as they stand.
        Only(property, NameOf(property) == "poDesigned");
    else
        return SetControlProperty(form, property);
    return true;
}

bool FormLoader::SetControlProperty(TControl& control, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Left")
        control.SetLeft(IntegerOf(property));
    else if (name == "Top")
        control.SetTop(IntegerOf(property));
    else if (name == "Width")
        control.SetWidth(IntegerOf(property));
    else if (name == "Height")
        control.SetHeight(IntegerOf(property));
    else if (name == "Visible")
        control.SetVisible(BooleanOf(property));
    else if (name == "Enabled")
        control.SetEnabled(BooleanOf(property));
    else if (name == "Cursor")
        control.SetCursor(CursorOf(property));
    else if (name == "Color")
        control.SetColor(ColorOf(property));
    else if (name == "ParentColor")
        control.SetParentColor(BooleanOf(property));
    else if (name == "ParentFont")
        control.SetParentFont(BooleanOf(property));
    else if (name == "PopupMenu")
        Refer<TPopupMenu>(property, "TPopupMenu", [&control](TPopupMenu* menu) { control.SetPopupMenu(menu); });
    else if (name == "TabOrder" && dynamic_cast<TWinControl*>(&control) && !dynamic_cast<TForm*>(&control))
        static_cast<TWinControl&>(control).SetTabOrder(IntegerOf(property));
    else if (name.rfind("Font.", 0) == 0)
        return SetFontProperty(*control.Font(), property);
    else
        return false;
    return true;
}

bool FormLoader::SetListBoxProperty(TListBox& listBox, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "ItemHeight") {
        listBox.SetItemHeight(IntegerOf(property));
    } else if (name == "MultiSelect") {
        listBox.SetMultiSelect(BooleanOf(property));
    } else if (name == "ExtendedSelect") {
        Only(property, BooleanOf(property));
    } else if (name == "Sorted") {
        Only(property, !BooleanOf(property));
    } else if (name == "Items.Strings") {
        Expect(property, FormValue::Kind::List);
        for (const FormValue& item : property.value.items) {
            if (item.kind != FormValue::Kind::String)
                Problem("Items.Strings holds strings only, not " + std::string(KindName(item.kind)));
            listBox.Items().Add(item.text);
        }
    } else if (name == "OnClick") {
        listBox.OnClick = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    } else {
        return SetControlProperty(listBox, property);
    }
    return true;
}

bool FormLoader::SetCheckBoxProperty(TCheckBox& checkBox, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Caption")
        checkBox.SetCaption(StringOf(property));
    else if (name == "Checked")
        checkBox.SetChecked(BooleanOf(property));
    else if (name == "OnClick")
        checkBox.OnClick = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    else if (name == "OnMouseDown")
        checkBox.OnMouseDown = HandlerOf<TMouseEvent>(property, "TMouseEvent");
    else if (name == "OnMouseUp")
        checkBox.OnMouseUp = HandlerOf<TMouseEvent>(property, "TMouseEvent");
    else
        return SetControlProperty(checkBox, property);
    return true;
}

bool FormLoader::SetLabelProperty(TLabel& label, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Caption")
        label.SetCaption(StringOf(property));
    else if (name == "AutoSize")
        label.SetAutoSize(BooleanOf(property));
    else if (name == "Transparent")
        label.SetTransparent(BooleanOf(property));
    else if (name == "OnClick")
        label.OnClick = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    else
        return SetControlProperty(label, property);
    return true;
}

bool FormLoader::SetBitBtnProperty(TBitBtn& button, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Caption")
        button.SetCaption(StringOf(property));
    else if (name == "Kind")
        button.SetKind(EnumOf<TBitBtnKind>(property,
            { { "bkCustom", bkCustom }, { "bkOK", bkOK }, { "bkCancel", bkCancel }, { "bkHelp", bkHelp },
                { "bkYes", bkYes }, { "bkNo", bkNo }, { "bkClose", bkClose }, { "bkAbort", bkAbort },
                { "bkRetry", bkRetry }, { "bkIgnore", bkIgnore }, { "bkAll", bkAll } }));
    else if (name == "Default")
        button.SetDefault(BooleanOf(property));
    else if (name == "Cancel")
        button.SetCancel(BooleanOf(property));
    else if (name == "ModalResult")
        button.SetModalResult(ModalResultOf(property));
    else if (name == "OnClick")
        button.OnClick = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    else
        return SetControlProperty(button, property);
    return true;
}

bool FormLoader::SetBevelProperty(TBevel& bevel, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Shape")
        bevel.SetShape(EnumOf<TBevelShape>(property,
            { { "bsBox", bsBox }, { "bsFrame", bsFrame }, { "bsTopLine", bsTopLine }, { "bsBottomLine", bsBottomLine },
                { "bsLeftLine", bsLeftLine }, { "bsRightLine", bsRightLine }, { "bsSpacer", bsSpacer } }));
    else if (name == "Style")
        bevel.SetStyle(EnumOf<TBevelStyle>(property, { { "bsLowered", bsLowered }, { "bsRaised", bsRaised } }));
    else
        return SetControlProperty(bevel, property);
    return true;
}

bool FormLoader::SetGroupBoxProperty(TGroupBox& groupBox, const FormProperty& property)
{
    if (property.name == "Caption")
        groupBox.SetCaption(StringOf(property));
    else
        return SetControlProperty(groupBox, property);
    return true;
}

bool FormLoader::SetMenuProperty(TMenu& menu, const FormProperty& property)
{
    const std::string& name = property.name;
    auto* popup = dynamic_cast<TPopupMenu*>(&menu);
    if (name == "Left" || name == "Top")
        // Only where the designer showed the menu.
        IntegerOf(property);
    else if (name == "AutoPopup" && popup)
        popup->SetAutoPopup(BooleanOf(property));
    else
        return false;
    return true;
}

bool FormLoader::SetMenuItemProperty(TMenuItem& item, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Caption")
        item.SetCaption(StringOf(property));
    else if (name == "Enabled")
        item.SetEnabled(BooleanOf(property));
    else if (name == "Visible")
        item.SetVisible(BooleanOf(property));
    else if (name == "OnClick")
        item.OnClick = HandlerOf<TNotifyEvent>(property, "TNotifyEvent");
    else
        return false;
    return true;
}

bool FormLoader::SetFontProperty(TFont& font, const FormProperty& property)
{
    const std::string& name = property.name;
    if (name == "Font.Name")
        font.SetName(StringOf(property));
    else if (name == "Font.Height")
        font.SetHeight(IntegerOf(property));
    else if (name == "Font.Size")
        font.SetSize(IntegerOf(property));
    else if (name == "Font.Color")
        font.SetColor(ColorOf(property));
    else if (name == "Font.Charset")
        font.SetCharset(CharsetOf(property));
    else if (name == "Font.Style")
        font.SetStyle(SetOf<TFontStyle>(property,
            { { "fsBold", fsBold }, { "fsItalic", fsItalic }, { "fsUnderline", fsUnderline }, { "fsStrikeOut", fsStrikeOut } }));
    else
        return false;
    return true;
}

template<class Event>
Event FormLoader::HandlerOf(const FormProperty& property, const char* eventType) const
{
    const std::string& name = NameOf(property);
    const FormBinding::Handler* handler = m_binding.FindHandler(name);
    if (!handler)
        Problem("the form has no handler " + name);
    const Event* typed = std::get_if<Event>(handler);
    if (!typed)
        Problem(property.name + " needs a " + eventType + " handler, which " + name + " is not");
    return *typed;
}

template<class T>
void FormLoader::Refer(const FormProperty& property, const char* typeName, std::function<void(T*)> apply)
{
    NameOf(property);
    m_references.push_back({ &property, [&property, typeName, apply = std::move(apply)](TComponent* target) {
                                T* typed = dynamic_cast<T*>(target);
                                if (!typed)
                                    Problem(property.name + " needs a " + typeName + ", which " + property.value.text + " is not");
                                apply(typed);
                            } });
}

void FormLoader::ResolveReferences()
{
    for (const Reference& reference : m_references) {
        const FormProperty& property = *reference.property;
        TComponent* target = m_form.FindComponent(property.value.text);
        if (!target)
            Fail(property.line, "no component named " + property.value.text + " for " + property.name);
        try {
            reference.resolve(target);
        } catch (const ValueProblem& problem) {
            Fail(property.line, problem.text);
        }
    }
}

void FormLoader::Fail(int line, const std::string& problem) const
{
    throw EFormError(m_fileName, line, problem);
}
