// macOS: AppKit's standard About panel, given the two texts as its options.

#include "app/AboutPanel.h"

#import <AppKit/AppKit.h>

namespace AboutPanel
{
    bool show(const AboutOptions& options, Showing)
    {
        @autoreleasepool {
            @try {
                NSMutableDictionary<NSString*, id>* panelOptions = [NSMutableDictionary dictionary];
                for (const auto& [key, value] : options) {
                    panelOptions[key.toNSString()] = value.toNSString();
                }
                [NSApp orderFrontStandardAboutPanelWithOptions:panelOptions];
                return true;
            } @catch (NSException*) {
                // The panel is not worth a message of its own: the user
                // simply sees none.
                return false;
            }
        }
    }
} // namespace AboutPanel
