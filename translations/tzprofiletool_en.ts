<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>tzprofile</name>
    <message numerus="yes">
        <source>Planned %n conversion(s) into %1</source>
        <translation>
            <numerusform>Planned %n conversion into %1</numerusform>
            <numerusform>Planned %n conversions into %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checked %n planned output(s), %1 failing</source>
        <translation>
            <numerusform>Checked %n planned output, %1 failing</numerusform>
            <numerusform>Checked %n planned outputs, %1 failing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tzprofile: %n row(s) refused; the messages above name each one and what to write instead</source>
        <translation>
            <numerusform>tzprofile: %n row refused; the message above names it and what to write instead</numerusform>
            <numerusform>tzprofile: %n rows refused; the messages above name each one and what to write instead</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tzprofile: %n problem(s) found</source>
        <translation>
            <numerusform>tzprofile: %n problem found</numerusform>
            <numerusform>tzprofile: %n problems found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: expected %n argument(s), got %2</source>
        <translation>
            <numerusform>%1: expected %n argument, got %2</numerusform>
            <numerusform>%1: expected %n arguments, got %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Current settings: %1 of %n profile(s) encode as they say</source>
        <translation>
            <numerusform>Current settings: %1 of %n profile encodes as it says</numerusform>
            <numerusform>Current settings: %1 of %n profiles encode as they say</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Choices: %1 of %n entry(s) encode as they say, %2 refused by the engine check, %3 fail</source>
        <translation>
            <numerusform>Choices: %1 of %n entry encodes as it says, %2 refused by the engine check, %3 fail</numerusform>
            <numerusform>Choices: %1 of %n entries encode as they say, %2 refused by the engine check, %3 fail</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channel(s), not %1</source>
        <translation>
            <numerusform>%n channel, not %1</numerusform>
            <numerusform>%n channels, not %1</numerusform>
        </translation>
    </message>
</context>
</TS>
