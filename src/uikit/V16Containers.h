// The list view and the page control in the kit's colours.
#pragma once

#include "forms/Lists.h"
#include "forms/Panels.h"
#include "uikit/V16Style.h"

class TV16ListView : public TListView {
public:
    explicit TV16ListView(TWinControl& parent) : TListView(parent)
    {
        MarkWindow(V16::StyleProperty);
        SetColor(V16::Page);
    }
};

class TV16PageControl : public TPageControl {
public:
    explicit TV16PageControl(TWinControl& parent) : TPageControl(parent)
    {
        MarkWindow(V16::StyleProperty);
        SetColor(V16::Page);
    }
};
