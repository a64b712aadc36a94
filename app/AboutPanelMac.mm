// macOS: AppKit's standard About panel, with the version and the copyright
// as its options of those names, and what the program does, its licence
// and the link to the project's address as its credits. The icon and the
// name are the application's own.

#include "app/AboutPanel.h"

#import <AppKit/AppKit.h>

#include "app/localize/LocalizedTexts.h"

namespace
{
    // The credits as the panel shows them: centred, in the small system
    // font, a line each, the address a link. Autoreleased (this file is
    // built without ARC).
    NSAttributedString* credits(const AboutOptions& options)
    {
        NSMutableParagraphStyle* centred = [[[NSParagraphStyle defaultParagraphStyle] mutableCopy] autorelease];
        centred.alignment = NSTextAlignmentCenter;
        NSDictionary<NSAttributedStringKey, id>* plain = @{
            NSFontAttributeName : [NSFont systemFontOfSize:[NSFont smallSystemFontSize]],
            NSForegroundColorAttributeName : [NSColor labelColor],
            NSParagraphStyleAttributeName : centred,
        };
        NSMutableAttributedString* text = [[[NSMutableAttributedString alloc] init] autorelease];
        for (const auto& [key, value] : options) {
            NSMutableDictionary<NSAttributedStringKey, id>* attributes = [[plain mutableCopy] autorelease];
            QString line;
            if (key == QLatin1String("Description")) {
                line = value;
            } else if (key == QLatin1String("License")) {
                line = Localize::License_text(value);
            } else if (key == QLatin1String("Website")) {
                line = value;
                attributes[NSLinkAttributeName] = [NSURL URLWithString:value.toNSString()];
            } else {
                continue; // an option of the panel's own
            }
            if (text.length > 0) {
                [text appendAttributedString:[[[NSAttributedString alloc] initWithString:@"\n"
                                                                              attributes:plain] autorelease]];
            }
            [text appendAttributedString:[[[NSAttributedString alloc] initWithString:line.toNSString()
                                                                          attributes:attributes] autorelease]];
        }
        return text;
    }
} // namespace

namespace AboutPanel
{
    bool show(const AboutOptions& options, Showing)
    {
        @autoreleasepool {
            @try {
                NSMutableDictionary<NSAboutPanelOptionKey, id>* panelOptions = [NSMutableDictionary dictionary];
                for (const auto& [key, value] : options) {
                    if (key == QLatin1String("Version") || key == QLatin1String("Copyright")) {
                        panelOptions[key.toNSString()] = value.toNSString();
                    }
                }
                panelOptions[NSAboutPanelOptionCredits] = credits(options);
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
