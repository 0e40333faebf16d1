/*
 * Holds the wired home page in one function-local static pointer, which stays null until set.
 */
#include "HomePageLink.h"

namespace {
HomePageLink*& link()
{
    static HomePageLink* l = nullptr;
    return l;
}
} // namespace

HomePageLink* homePageLink()
{
    return link();
}

void setHomePageLink(HomePageLink* l)
{
    link() = l;
}
