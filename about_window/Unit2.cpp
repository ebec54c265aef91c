/*
 * Ties the form's fields and click handler to names, then loads the form resource.
 */
#include "about_window/Unit2.h"

#include "platform/vcl/forms/FormLoader.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* owner)
    : TForm(owner)
{
    DeclareField("Label3", Label3);
    DeclareField("Label4", Label4);
    DeclareField("Bevel1", Bevel1);
    DeclareField("Label5", Label5);
    DeclareField("Label8", Label8);
    DeclareField("Label9", Label9);
    DeclareField("Label10", Label10);
    DeclareField("BitBtn1", BitBtn1);
    DeclareHandler("BitBtn1Click", TNotifyEvent([this](TObject* sender) { BitBtn1Click(sender); }));

    FormLoader::LoadForm(*this, ":/forms/Unit2.dfm");
}

void TForm2::BitBtn1Click(TObject*)
{
    // Hides the form the global Form2 points to, not this one, so Form2 must be set before a
    // click.
    Form2->Hide();
}
