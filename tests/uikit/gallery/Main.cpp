/*
 * Shows the gallery until it is closed, writing each reported event to standard output as a line.
 */
#include "GalleryForm.h"

#include <iostream>

int main()
{
    TApplication application{"Sorvique"};
    auto& gallery = application.CreateForm<TGalleryForm>();
    gallery.OnReport = [](const std::string& line) { std::cout << line << std::endl; };
    gallery.OnClose = [&] { application.Terminate(); };
    gallery.Show();
    application.Run();
}
