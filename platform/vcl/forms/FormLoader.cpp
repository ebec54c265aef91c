#include "platform/vcl/forms/FormLoader.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/forms/ComponentRegistry.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/reader/EFormError.h"
#include "platform/vcl/reader/FormReader.h"
#include "platform/vcl/values/PropertyList.h"

#include <utility>

namespace {

using Kind = StoredProperty::Kind;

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

const std::string& NameOf(const FormProperty& property)
{
    Expect(property, FormValue::Kind::Identifier);
    return property.value.text;
}

// The value of one of the property's names; element is the name itself or one element of
// a set.
std::int64_t NamedValue(const StoredProperty& stored, const FormProperty& property, const std::string& element)
{
    for (const auto& [text, value] : stored.names) {
        if (text == element)
            return value;
    }
    Problem(element + " is no value of " + property.name);
}

template <class Event>
Event HandlerOf(const FormBinding& binding, const FormProperty& property, const char* eventType)
{
    const std::string& name = NameOf(property);
    const FormBinding::Handler* handler = binding.FindHandler(name);
    if (!handler)
        Problem("the form has no handler " + name);
    const Event* typed = std::get_if<Event>(handler);
    if (!typed)
        Problem(property.name + " needs a " + eventType + " handler, which " + name + " is not");
    return *typed;
}

}

void FormLoader::LoadForm(TForm& form, const std::string& path)
{
    std::string fileName = path.substr(path.find_last_of('/') + 1);
    // One byte more than the reader takes is enough for it to refuse the text.
    std::optional<std::string> text = NativeBackEnd::Get().ReadResource(path, FormReader::MaxTextSize + 1);
    if (!text)
        throw EFormError(fileName, 0, "cannot read the form text at " + path);
    LoadFormText(form, *text, fileName);
}

void FormLoader::LoadFormText(TForm& form, const std::string& text, const std::string& fileName)
{
    FormObject root = FormReader::Read(text, fileName);
    form.SetLoading(true);
    try {
        FormLoader(form, fileName).Load(root);
    } catch (...) {
        form.SetLoading(false);
        throw;
    }
    form.Loaded();
}

FormLoader::FormLoader(TForm& form, const std::string& fileName)
    : m_form(form)
    , m_binding(form.Binding())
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
        CreateChild(component, child);
}

void FormLoader::CreateChild(TComponent& container, const FormObject& object)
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
    try {
        component->SetParentComponent(container);
    } catch (const Exception& failure) {
        Fail(object.line, failure.Message());
    }
    LoadObject(*component, object);
}

void FormLoader::SetProperty(TComponent& component, const FormObject& object, const FormProperty& property)
{
    const StoredProperty* stored = component.StoredProperties().Find(property.name);
    if (!stored)
        Fail(property.line, "unknown property " + property.name + " of " + object.className);
    try {
        StoredProperty::Value value = ValueOf(*stored, property);
        if (stored->kind == Kind::Reference) {
            m_references.push_back({ &component, stored, &property });
            return;
        }
        if (!stored->only.empty() && value.text != stored->only)
            Problem(property.name + " = " + property.value.text + " is not supported");
        if (stored->set)
            stored->set(component, value);
    } catch (const ValueProblem& problem) {
        Fail(property.line, problem.text);
    } catch (const EFormError&) {
        throw;
    } catch (const Exception& failure) {
        Fail(property.line, failure.Message());
    }
}

StoredProperty::Value FormLoader::ValueOf(const StoredProperty& stored, const FormProperty& property) const
{
    StoredProperty::Value value;
    const FormValue& written = property.value;
    switch (stored.kind) {
    case Kind::Integer:
        if (written.kind == FormValue::Kind::Integer || stored.names.empty()) {
            Expect(property, FormValue::Kind::Integer);
            if (written.integer < stored.minimum || written.integer > stored.maximum)
                Problem(property.name + " is out of range");
            value.integer = written.integer;
        } else {
            value.integer = NamedValue(stored, property, NameOf(property));
        }
        break;
    case Kind::Boolean:
    case Kind::Name:
        value.text = NameOf(property);
        if (!stored.names.empty())
            value.integer = NamedValue(stored, property, value.text);
        break;
    case Kind::String:
        Expect(property, FormValue::Kind::String);
        value.text = written.text;
        break;
    case Kind::Strings:
        Expect(property, FormValue::Kind::List);
        for (const FormValue& item : written.items) {
            if (item.kind != FormValue::Kind::String)
                Problem(property.name + " holds strings only, not " + std::string(KindName(item.kind)));
            value.strings.push_back(item.text);
        }
        break;
    case Kind::Set:
        Expect(property, FormValue::Kind::Set);
        for (const std::string& element : written.elements)
            value.integer |= std::int64_t { 1 } << NamedValue(stored, property, element);
        break;
    case Kind::NotifyEvent:
        value.notifyEvent = HandlerOf<TNotifyEvent>(m_binding, property, "TNotifyEvent");
        break;
    case Kind::MouseEvent:
        value.mouseEvent = HandlerOf<TMouseEvent>(m_binding, property, "TMouseEvent");
        break;
    case Kind::Reference:
        value.text = NameOf(property);
        break;
    }
    return value;
}

void FormLoader::ResolveReferences()
{
    for (const Reference& reference : m_references) {
        const FormProperty& property = *reference.property;
        TComponent* target = m_form.FindComponent(property.value.text);
        if (!target)
            Fail(property.line, "no component named " + property.value.text + " for " + property.name);
        if (!reference.stored->accepts(target))
            Fail(property.line, property.name + " needs a " + reference.stored->typeName + ", which " + property.value.text + " is not");
        StoredProperty::Value value;
        value.text = property.value.text;
        value.component = target;
        try {
            reference.stored->set(*reference.component, value);
        } catch (const Exception& failure) {
            Fail(property.line, failure.Message());
        }
    }
}

void FormLoader::Fail(int line, const std::string& problem) const
{
    throw EFormError(m_fileName, line, problem);
}
