#pragma once

#include "platform/vcl/controls/TBevel.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/forms/TForm.h"

// The About window: the program's version, authors and contact, hidden again by OK.
class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    TLabel* Label3 { nullptr };
    TLabel* Label4 { nullptr };
    TBevel* Bevel1 { nullptr };
    TLabel* Label5 { nullptr };
    TLabel* Label8 { nullptr };
    TLabel* Label9 { nullptr };
    TLabel* Label10 { nullptr };
    TBitBtn* BitBtn1 { nullptr };

    void BitBtn1Click(TObject* Sender);
};

extern TForm2* Form2;
