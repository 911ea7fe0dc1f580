// Everything is defined: the page begins to talk to the server.

byId('breadcrumbs').scrollLeft = byId('breadcrumbs').scrollWidth; // A long path shows its end.
renderChatState();
folderPoller.start();
chatPoller.runNow();
