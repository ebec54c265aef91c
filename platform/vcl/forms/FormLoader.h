#pragma once

#include "platform/vcl/forms/FormBinding.h"
#include "platform/vcl/reader/FormObject.h"

#include <functional>
#include <string>
#include <vector>

class TBevel;
class TBitBtn;
class TCheckBox;
class TComponent;
class TControl;
class TFont;
class TForm;
class TGroupBox;
class TLabel;
class TListBox;
class TMenu;
class TMenuItem;

// Builds a form from the tree of its stored description. The root object is the form
// itself (its class must be the form's own); every nested object is created through the
// ComponentRegistry, owned by the form, bound to the form's field of its name, placed in
// the object that encloses it and given its properties. References to other components
// (Menu, PopupMenu, ActiveControl) are resolved once every object exists. Anything the
// form cannot take is an EFormError naming the file and the line.
class FormLoader {
public:
    FormLoader(TForm& form, FormBinding& binding, const std::string& fileName);

    void Load(const FormObject& root);

private:
    struct Reference {
        const FormProperty* property { nullptr };
        std::function<void(TComponent*)> resolve;
    };

    void LoadObject(TComponent& component, const FormObject& object);
    void CreateChild(TComponent& container, const FormObject& containerObject, const FormObject& object);
    void SetProperty(TComponent& component, const FormObject& object, const FormProperty& property);
    bool SetFormProperty(TForm& form, const FormProperty& property);
    bool SetControlProperty(TControl& control, const FormProperty& property);
    bool SetListBoxProperty(TListBox& listBox, const FormProperty& property);
    bool SetCheckBoxProperty(TCheckBox& checkBox, const FormProperty& property);
    bool SetLabelProperty(TLabel& label, const FormProperty& property);
    bool SetBitBtnProperty(TBitBtn& button, const FormProperty& property);
    bool SetBevelProperty(TBevel& bevel, const FormProperty& property);
    bool SetGroupBoxProperty(TGroupBox& groupBox, const FormProperty& property);
    bool SetMenuProperty(TMenu& menu, const FormProperty& property);
    bool SetMenuItemProperty(TMenuItem& item, const FormProperty& property);
    bool SetFontProperty(TFont& font, const FormProperty& property);

    template<class Event>
    Event HandlerOf(const FormProperty& property, const char* eventType) const;
    template<class T>
    void Refer(const FormProperty& property, const char* typeName, std::function<void(T*)> apply);
    void ResolveReferences();

    [[noreturn]] void Fail(int line, const std::string& problem) const;

    TForm& m_form;
    FormBinding& m_binding;
    std::string m_fileName;
    std::vector<Reference> m_references;
};
