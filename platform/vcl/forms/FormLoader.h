#pragma once

#include "platform/vcl/reader/FormObject.h"
#include "platform/vcl/values/StoredProperty.h"

#include <string>
#include <vector>

class FormBinding;
class TComponent;
class TForm;

// Builds a form from its stored description. The root object is the form itself (its
// class must be the form's own); every nested object is created through the
// ComponentRegistry, owned by the form, bound to the form's field of its name, placed in
// the object that encloses it and given its properties, each looked up in the stored
// properties of the component's class. References to other components (Menu, PopupMenu,
// ActiveControl) are resolved once every object exists. Anything the form cannot take is
// an EFormError naming the file and the line.
class FormLoader {
public:
    // Reads the form text at a resource path built into the program (":/forms/Unit1.dfm",
    // which the back end reads) or at a file path into the form, and then runs its OnCreate.
    static void LoadForm(TForm& form, const std::string& path);
    // The same for a text at hand; fileName names it in error messages.
    static void LoadFormText(TForm& form, const std::string& text, const std::string& fileName);

private:
    struct Reference {
        TComponent* component { nullptr };
        const StoredProperty* stored { nullptr };
        const FormProperty* property { nullptr };
    };

    FormLoader(TForm& form, const std::string& fileName);

    void Load(const FormObject& root);
    void LoadObject(TComponent& component, const FormObject& object);
    void CreateChild(TComponent& container, const FormObject& object);
    void SetProperty(TComponent& component, const FormObject& object, const FormProperty& property);
    StoredProperty::Value ValueOf(const StoredProperty& stored, const FormProperty& property) const;
    void ResolveReferences();

    [[noreturn]] void Fail(int line, const std::string& problem) const;

    TForm& m_form;
    FormBinding& m_binding;
    std::string m_fileName;
    std::vector<Reference> m_references;
};
