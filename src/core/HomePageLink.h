#pragma once
// What start-up needs of the home page, which lives in a later library: show it. When it is
// not loaded its load runs first (the bank version, the module number, the user state); a
// bank of another module ends the program there through endProgram().

class HomePageLink {
public:
    virtual ~HomePageLink() = default;
    // Loads the home page when it is not loaded, then shows it modeless.
    virtual void show() = 0;
    // Arms the return to the tab of the session that ended (loading the page first): it runs
    // as the page is next shown. A stand-in with no tabs does nothing.
    virtual void armReturn() {}
};

// The home page as wired at program start (not owned). Null until wired.
HomePageLink* homePageLink();
void setHomePageLink(HomePageLink* link);
