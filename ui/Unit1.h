#pragma once

// The main window of the trick: its controls come from the stored layout Unit1.layout,
// its three click handlers lead the viewer from the title page through three pages.

#include <cstdint>

#include "toolkit/core/binding/FormBindings.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/core/controls/TImage.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/core/form/TForm.h"

namespace Unit1 {

class TForm1 : public tk::TForm {
public:
    tk::TLabel* Label1 = nullptr;
    tk::TLabel* Label2 = nullptr;
    tk::TButton* Button1 = nullptr;
    tk::TImage* Image1 = nullptr;
    tk::TMemo* Memo1 = nullptr;
    tk::TImage* Image2 = nullptr;
    tk::TButton* Button2 = nullptr;
    tk::TLabel* Label3 = nullptr;
    tk::TMemo* Memo2 = nullptr;
    tk::TMemo* Memo3 = nullptr;
    tk::TButton* Button3 = nullptr;

    void Button2Click(tk::TObject* Sender);
    void Button1Click(tk::TObject* Sender);
    void Button3Click(tk::TObject* Sender);

    explicit TForm1(tk::TComponent* Owner);

    // The names the stored layout may use for fields and handlers.
    static const tk::FormBindings& bindings();
};

// The main window, owned by the application.
extern TForm1* Form1;

// The trick's step counter: 0 on page 1, 1 on page 2, 2 on page 3.
extern std::int32_t Step;

}  // namespace Unit1
