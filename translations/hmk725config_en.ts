<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>main</name>
    <message>
        <source>未知的界面语言“%1”：可选 en（英文）或 zh（中文）。
</source>
        <translation>Unknown interface language &quot;%1&quot;: use en (English) or zh (Chinese).
</translation>
    </message>
    <message>
        <source>界面语言：en（英文）或 zh（中文），默认随系统</source>
        <translation>Interface language: en (English) or zh (Chinese); by default the system&apos;s</translation>
    </message>
    <message>
        <source>启动时打开的配置文件 (*.hkf)</source>
        <translation>Configuration file to open at start-up (*.hkf)</translation>
    </message>
    <message>
        <source>一次只能打开一个配置文件。

</source>
        <translation>Only one configuration file can be opened at a time.

</translation>
    </message>
</context>
</TS>
