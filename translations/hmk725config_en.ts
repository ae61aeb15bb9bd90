<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BootScreen</name>
    <message>
        <source>文字输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>字符 %1 超出 %2 列</source>
        <translation>characters %1 exceed %2 columns</translation>
    </message>
    <message>
        <source>字符 %1 超出 16 行</source>
        <translation>characters %1 exceed 16 rows</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1，设备上会被截断</source>
        <translation>%1; the device will cut them off</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>字符 %1 无法以 GBK 编码保存，已拒绝</source>
        <translation>characters %1 cannot be stored in code page 936 (GBK) and were refused</translation>
    </message>
    <message>
        <source>%1字体 %2 以 %3 代替绘制</source>
        <translation>%1 is drawn with %3 in place of %2</translation>
    </message>
    <message>
        <source>以 %1 代替绘制</source>
        <translation>drawn with %1</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>工艺参数</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>速度参数</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>复位参数</source>
        <translation>Homing</translation>
    </message>
    <message>
        <source>点动参数</source>
        <translation>Jog</translation>
    </message>
    <message>
        <source>机械参数</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>报警参数</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>寻边参数</source>
        <translation>Edge Finding</translation>
    </message>
    <message>
        <source>标定参数</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>高级随动参数</source>
        <translation>Advanced Following</translation>
    </message>
    <message>
        <source>穿孔高度</source>
        <translation>Pierce height</translation>
    </message>
    <message>
        <source>回中坐标</source>
        <translation>Center position</translation>
    </message>
    <message>
        <source>停靠坐标</source>
        <translation>Park position</translation>
    </message>
    <message>
        <source>Z  轴行程</source>
        <translation>Z travel</translation>
    </message>
    <message>
        <source>跟随方式</source>
        <translation>Follow mode</translation>
    </message>
    <message>
        <source>直接切割</source>
        <translation>Direct cut</translation>
    </message>
    <message>
        <source>分段穿孔</source>
        <translation>Stepped pierce</translation>
    </message>
    <message>
        <source>渐进穿孔</source>
        <translation>Gradual pierce</translation>
    </message>
    <message>
        <source>穿孔延时</source>
        <translation>Pierce delay</translation>
    </message>
    <message>
        <source>渐进速度</source>
        <translation>Gradual speed</translation>
    </message>
    <message>
        <source>空移速度</source>
        <translation>Travel speed</translation>
    </message>
    <message>
        <source>随动速度</source>
        <translation>Follow speed</translation>
    </message>
    <message>
        <source>加  速  度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>上电是否复位</source>
        <translation>Home at power-on</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>复位后回停靠</source>
        <translation>Park after homing</translation>
    </message>
    <message>
        <source>复位速度</source>
        <translation>Homing speed</translation>
    </message>
    <message>
        <source>返回距离</source>
        <translation>Return distance</translation>
    </message>
    <message>
        <source>手动低速</source>
        <translation>Low jog speed</translation>
    </message>
    <message>
        <source>手动高速</source>
        <translation>High jog speed</translation>
    </message>
    <message>
        <source>限位保护</source>
        <translation>Limit protection</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>丝杆螺距</source>
        <translation>Screw pitch</translation>
    </message>
    <message>
        <source>转速上限</source>
        <translation>Max motor speed</translation>
    </message>
    <message>
        <source>速度增益</source>
        <translation>Speed gain</translation>
    </message>
    <message>
        <source>每转脉冲数</source>
        <translation>Pulses per rev</translation>
    </message>
    <message>
        <source>伺服方向</source>
        <translation>Servo direction</translation>
    </message>
    <message>
        <source>编码器方向</source>
        <translation>Encoder direction</translation>
    </message>
    <message>
        <source>伺服类型</source>
        <translation>Servo type</translation>
    </message>
    <message>
        <source>松下伺服</source>
        <translation>Panasonic</translation>
    </message>
    <message>
        <source>安川/台达</source>
        <translation>Yaskawa/Delta</translation>
    </message>
    <message>
        <source>东元伺服</source>
        <translation>TECO</translation>
    </message>
    <message>
        <source>限位输入逻辑</source>
        <translation>Limit input logic</translation>
    </message>
    <message>
        <source>常开</source>
        <translation>Normally open</translation>
    </message>
    <message>
        <source>常闭</source>
        <translation>Normally closed</translation>
    </message>
    <message>
        <source>通用输入逻辑</source>
        <translation>General input logic</translation>
    </message>
    <message>
        <source>启用上抬信号</source>
        <translation>Lift-up input</translation>
    </message>
    <message>
        <source>不启用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>IP  地  址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>网关设置</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>网络连接</source>
        <translation>Network connection</translation>
    </message>
    <message>
        <source>碰板报警延时</source>
        <translation>Collision alarm delay</translation>
    </message>
    <message>
        <source>跟随误差报警</source>
        <translation>Following error alarm</translation>
    </message>
    <message>
        <source>跟随误差延时</source>
        <translation>Following error delay</translation>
    </message>
    <message>
        <source>上下限位报警</source>
        <translation>Limit alarm</translation>
    </message>
    <message>
        <source>入边敏感</source>
        <translation>Edge sensitivity</translation>
    </message>
    <message>
        <source>标定范围</source>
        <translation>Calibration range</translation>
    </message>
    <message>
        <source>智能碰板检测</source>
        <translation>Smart collision check</translation>
    </message>
    <message>
        <source>应用场合</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>平面切割</source>
        <translation>2D cutting</translation>
    </message>
    <message>
        <source>三维切割</source>
        <translation>3D cutting</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>用户配置字</source>
        <translation>User config word</translation>
    </message>
    <message>
        <source>参数加密</source>
        <translation>Parameter lock</translation>
    </message>
    <message>
        <source>不加密</source>
        <translation>Unlocked</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>微分时间常数</source>
        <translation>Derivative time</translation>
    </message>
    <message>
        <source>积分时间常数</source>
        <translation>Integral time</translation>
    </message>
    <message>
        <source>下行增益等级</source>
        <translation>Descent gain level</translation>
    </message>
    <message>
        <source>速度前馈系数</source>
        <translation>Speed feedforward</translation>
    </message>
    <message>
        <source>随动增益等级</source>
        <translation>Follow gain level</translation>
    </message>
</context>
<context>
    <name>Compare</name>
    <message>
        <source>开机画面样式</source>
        <translation>Boot screen style</translation>
    </message>
    <message>
        <source>使用默认的开机画面</source>
        <translation>Use the default boot screen</translation>
    </message>
    <message>
        <source>主标题字体</source>
        <translation>Main title font</translation>
    </message>
    <message>
        <source>副标题字体</source>
        <translation>Subtitle font</translation>
    </message>
    <message>
        <source>开机图片</source>
        <translation>Boot picture</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>该文件只含开机画面，不含参数：只比较开机画面。</source>
        <translation>This file holds only a boot screen, no parameters: only the boot screens are compared.</translation>
    </message>
    <message>
        <source>%1 ～ %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>位图文件头不完整，文件可能被截断</source>
        <translation>the bitmap header is incomplete; the file may be truncated</translation>
    </message>
    <message>
        <source>位图文件头已损坏</source>
        <translation>the bitmap header is damaged</translation>
    </message>
    <message>
        <source>位图的像素数据不完整，文件可能被截断</source>
        <translation>the bitmap pixel data is incomplete; the file may be truncated</translation>
    </message>
    <message>
        <source>无法读取图片“%1”：%2</source>
        <translation>Cannot read picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>需要大小为 192 * 32 的 bmp 图片！</source>
        <translation>A 192 * 32 bmp picture is required!</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>网络参数不合法！</source>
        <translation>Invalid network parameters!</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>只有 %1 字节，配置文件应有 %2 字节</source>
        <translation>only %1 bytes; a configuration file has %2 bytes</translation>
    </message>
    <message>
        <source>块校验和不符</source>
        <translation>block checksum mismatch</translation>
    </message>
    <message>
        <source>读取错误：CRC校验失败！
“%1”：%2</source>
        <translation>Read error: CRC check failed!
&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>HMK725配置文件生成工具</source>
        <translation>HMK725 Configuration File Generator</translation>
    </message>
    <message>
        <source>无法读取设置文件“%1”：%2</source>
        <translation>Cannot read settings file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>上次保存的界面图片文件不存在，或者路径已经修改，建议使用直接打开文件的方式打开！</source>
        <translation>The boot picture saved last time no longer exists or has moved. Please open the configuration file directly!</translation>
    </message>
    <message>
        <source>文件大于 1 MB，不是本程序的设置文件</source>
        <translation>The file is larger than 1 MB, so it is not a settings file of this program</translation>
    </message>
    <message>
        <source>位图的行程编码超出了图片的行，文件已损坏</source>
        <translation>the run-length coded pixel data run outside the rows of the picture; the file is damaged</translation>
    </message>
    <message>
        <source>内存不足，无法读取位图的像素</source>
        <translation>not enough memory to read the pixels of the bitmap</translation>
    </message>
    <message>
        <source>位图的颜色掩码为零、相互重叠或超出像素的位数，文件已损坏</source>
        <translation>the bitmap colour masks are zero, overlap or are wider than a pixel; the file is damaged</translation>
    </message>
    <message>
        <source>图片太大：%1 * %2 像素，最多可导入 %3 像素</source>
        <translation>the picture is too large: %1 * %2 pixels, at most %3 pixels can be imported</translation>
    </message>
    <message>
        <source>图片导入后没有一个墨点，开机画面将全部为空！</source>
        <translation>The imported picture has no ink at all: the boot screen will be blank!</translation>
    </message>
    <message>
        <source>另一个程序正打开着这个文件，请关闭它后再试</source>
        <translation>another program has the file open; close it and try again</translation>
    </message>
    <message>
        <source>这个文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>文件已保存，但它替换的旧版本未能保留在历史版本中：
%1</source>
        <translation>The file was saved, but the old version it replaced could not be kept in its history:
%1</translation>
    </message>
    <message>
        <source>文件大于 1 MB，不是HMK725配置文件</source>
        <translation>the file is larger than 1 MB and is no HMK725 configuration file</translation>
    </message>
    <message>
        <source>不是恢复文件</source>
        <translation>not a recovery file</translation>
    </message>
    <message>
        <source>无法读取恢复文件“%1”：%2</source>
        <translation>Cannot read the recovery file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>正被另一个窗口使用</source>
        <translation>in use by another window</translation>
    </message>
    <message>
        <source>无法移入“%1”</source>
        <translation>cannot be moved into &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1：图片导入后没有一个墨点，开机画面为空（--threshold N 把不是纯黑的深色像素也当作墨点，--invert 互换墨点和背景）</source>
        <translation>%1: the picture imports to no ink at all, the boot screen is blank (--threshold N takes dark pixels that are not pure black as ink, --invert exchanges ink and background)</translation>
    </message>
    <message>
        <source>%1：文件名给不出配置名称（即第一个点之前的文字）；请像 machine1.hkf 这样命名文件</source>
        <translation>%1: the file name gives no configuration name (the text before its first dot); name the file like machine1.hkf</translation>
    </message>
    <message>
        <source>设置 [%1] %2=%3：没有已安装的字体能显示它；标题用系统字体显示，配置文件中不写字体名称</source>
        <translation>settings [%1] %2=%3: no installed font draws it; the title is drawn in the system&apos;s font and the image names no font</translation>
    </message>
    <message>
        <source>%1：没有这个名称的参数或开机画面设置（名称的写法与设置文件相同）</source>
        <translation>%1: no parameter or boot-screen setting has this name (names are spelled as in the settings file)</translation>
    </message>
    <message>
        <source>%1：开机画面是图片，图片从不使用默认开机画面</source>
        <translation>%1: the boot screen is a picture, which never uses the default screen</translation>
    </message>
    <message>
        <source>%1 已打开：配置文件只含开机画面，给出的参数不会写入</source>
        <translation>%1 is on: the image carries the boot screen only, the parameters given are not written</translation>
    </message>
    <message>
        <source>未加引号的字段中有引号，或右引号后还有文字（字段中的引号要写成两个，并且字段要加引号）</source>
        <translation>a quote inside a field that is not quoted, or text after a closing quote (a quote in a field is written doubled, in a quoted field)</translation>
    </message>
    <message>
        <source>加引号的字段没有结束的引号</source>
        <translation>a quoted field is never closed</translation>
    </message>
    <message>
        <source>机器表是空的：它需要一行表头</source>
        <translation>the table is empty: it needs a header row</translation>
    </message>
    <message>
        <source>这一行有 %1 个单元格，表头有 %2 个（分隔符“%3”）</source>
        <translation>%1 cells, the header has %2 (separator &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>无法读取机器表“%1”：%2</source>
        <translation>cannot read the table %1: %2</translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>“%1”不是文件夹</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>第 %1 列没有名称</source>
        <translation>column %1 has no name</translation>
    </message>
    <message>
        <source>没有这个名称的参数或开机画面设置（名称的写法与设置文件相同；File 和 Picture 指定输出文件和它的位图）</source>
        <translation>no parameter or boot-screen setting has this name (names are spelled as in the settings file; File and Picture name the output and its bitmap)</translation>
    </message>
    <message>
        <source>在表头中出现了两次</source>
        <translation>named twice in the header</translation>
    </message>
    <message>
        <source>没有 File 列：它指定每一行的输出文件</source>
        <translation>no File column: it names each row&apos;s output</translation>
    </message>
    <message>
        <source>没有文件名</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>“%1”不是单纯的文件名：文件都写入输出文件夹，不能有自己的文件夹</source>
        <translation>&quot;%1&quot; is not a plain file name: the files go into the output folder, without folders of their own</translation>
    </message>
    <message>
        <source>“%1”已在第 %2 行出现</source>
        <translation>&quot;%1&quot; is named on line %2 already</translation>
    </message>
    <message>
        <source>“%1”已存在；只有选择覆盖时才会替换它</source>
        <translation>%1 exists already; it is replaced only when asked to overwrite</translation>
    </message>
    <message>
        <source>机器表的表头下没有任何行</source>
        <translation>the table has no rows below its header</translation>
    </message>
    <message>
        <source>无法写入文件夹“%1”：%2</source>
        <translation>cannot write into %1: %2</translation>
    </message>
    <message>
        <source>无法创建这个文件夹</source>
        <translation>the folder cannot be made</translation>
    </message>
    <message>
        <source>“%1”的旧版本未能保留：%2</source>
        <translation>the old version of %1 was not kept: %2</translation>
    </message>
    <message>
        <source>应为数字</source>
        <translation>takes a number</translation>
    </message>
    <message>
        <source>应为选项的序号，即一个整数</source>
        <translation>takes the index of a choice, a whole number</translation>
    </message>
    <message>
        <source>应为字符串形式的地址，如“192.168.1.10”</source>
        <translation>takes an address as a string, &quot;192.168.1.10&quot;</translation>
    </message>
    <message>
        <source>不能设置</source>
        <translation>cannot be set</translation>
    </message>
    <message>
        <source>第 %1 个字符处不是有效的 JSON：%2</source>
        <translation>not valid JSON at character %1: %2</translation>
    </message>
    <message>
        <source>不是含有成员“parameters”的 JSON 对象</source>
        <translation>not a JSON object with the member &quot;parameters&quot;</translation>
    </message>
    <message>
        <source>%1：出现了两次；只能有一个值</source>
        <translation>%1: given twice; only one value can count</translation>
    </message>
    <message>
        <source>%1：没有这个成员；预设只含“parameters”</source>
        <translation>%1: no such member; a preset holds &quot;parameters&quot; only</translation>
    </message>
    <message>
        <source>parameters：缺失</source>
        <translation>parameters: missing</translation>
    </message>
    <message>
        <source>parameters：不是对象</source>
        <translation>parameters: is not an object</translation>
    </message>
    <message>
        <source>%1：没有这个参数</source>
        <translation>%1: no such parameter</translation>
    </message>
    <message>
        <source>%1：不是含有“value”的对象</source>
        <translation>%1: is not an object with a &quot;value&quot;</translation>
    </message>
    <message>
        <source>%1.%2：没有这个成员</source>
        <translation>%1.%2: no such member</translation>
    </message>
    <message>
        <source>%1.value：缺失</source>
        <translation>%1.value: missing</translation>
    </message>
    <message>
        <source>是一个文件夹</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>大于预设最多可有的 %1 字节</source>
        <translation>larger than the %1 bytes a preset can take</translation>
    </message>
    <message>
        <source>预设需要一个名称</source>
        <translation>a preset needs a name</translation>
    </message>
    <message>
        <source>“%1”含有文件名不能含有的“%2”</source>
        <translation>&quot;%1&quot; holds &quot;%2&quot;, which a file name cannot hold</translation>
    </message>
    <message>
        <source>“%1”以点或空格开头或结尾</source>
        <translation>&quot;%1&quot; starts or ends with a dot or a blank</translation>
    </message>
    <message>
        <source>“%1”太长，不能作为文件名</source>
        <translation>&quot;%1&quot; is too long for a file name</translation>
    </message>
    <message>
        <source>没有这个预设</source>
        <translation>no such preset</translation>
    </message>
    <message>
        <source>%1 ～ %2%3</source>
        <translation>%1 to %2%3</translation>
    </message>
    <message>
        <source>%1：“%2”不是数字，可取 %3</source>
        <translation>%1: &quot;%2&quot; is not a number; it takes %3</translation>
    </message>
    <message>
        <source>只能是整数</source>
        <translation>whole numbers only</translation>
    </message>
    <message>
        <source>最多 %1 位小数</source>
        <translation>at most %1 decimals</translation>
    </message>
    <message>
        <source>%1：%2 的小数位数多于该栏显示的位数；可取 %4，%3</source>
        <translation>%1: %2 has more decimals than the field shows; it takes %3 in %4</translation>
    </message>
    <message>
        <source>%1：%2 超出范围 %3</source>
        <translation>%1: %2 is outside its range %3</translation>
    </message>
    <message>
        <source>%1：没有选项“%2”，可取 %3</source>
        <translation>%1: no choice &quot;%2&quot;; it takes %3</translation>
    </message>
    <message>
        <source>%1：“%2”不是有效的地址，应为以点分隔的四个 0-%3 的整数</source>
        <translation>%1: &quot;%2&quot; is not a valid address; it takes four whole numbers 0-%3 joined by dots</translation>
    </message>
    <message>
        <source>%1：“%2”不是开关值，可取 0 或 1</source>
        <translation>%1: &quot;%2&quot; is not a switch; it takes 0 or 1</translation>
    </message>
    <message>
        <source>%1：“%2”含有标题无法保存的 %3（控制字符和代码页 936 以外的字符不能使用）</source>
        <translation>%1: &quot;%2&quot; holds %3, which a title cannot store (control characters and characters outside code page 936 are refused)</translation>
    </message>
    <message>
        <source>%1：“%2”占 %3 字节，标题最多 %4 字节（12 个汉字或 24 个 ASCII 字符）</source>
        <translation>%1: &quot;%2&quot; takes %3 bytes; a title holds at most %4 bytes (12 Chinese or 24 ASCII characters)</translation>
    </message>
    <message>
        <source>%1：没有已安装的字体能显示“%2”</source>
        <translation>%1: no installed font draws &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1：“%2”占 %3 字节，配置文件最多只能保存 %4 字节</source>
        <translation>%1: &quot;%2&quot; takes %3 bytes; the image holds at most %4</translation>
    </message>
    <message>
        <source>%1：开机画面是图片，不能设置标题</source>
        <translation>%1: the boot screen is a picture, its titles cannot be set</translation>
    </message>
    <message>
        <source>%1：正在使用默认开机画面，它保留自己的标题；请加上 --set %2=0</source>
        <translation>%1: the default boot screen is in use and keeps its titles; add --set %2=0</translation>
    </message>
    <message>
        <source>%1：%2 字节超出了它的 %3 字节空间</source>
        <translation>%1: %2 bytes is longer than its room of %3 bytes</translation>
    </message>
    <message>
        <source>%1：其字节（%2）不是有效的代码页 936 文本</source>
        <translation>%1: its bytes (%2) are not valid code page 936 text</translation>
    </message>
    <message>
        <source>%1；已按窗口舍入输入值的方式取为 %2</source>
        <translation>%1; taken as %2, rounded as the window rounds a value put into the field</translation>
    </message>
    <message>
        <source>%1；按原值保留</source>
        <translation>%1; kept as given</translation>
    </message>
    <message>
        <source>不能用作设备地址：0.0.0.0 表示“没有地址”</source>
        <translation>no device can have the address 0.0.0.0, which means &quot;no address&quot;</translation>
    </message>
    <message>
        <source>不能用作设备地址：255.255.255.255 是广播地址</source>
        <translation>no device can have the broadcast address 255.255.255.255</translation>
    </message>
    <message>
        <source>不是子网掩码：其中的 1 之后不全是 0，没有子网使用它</source>
        <translation>not a mask: its ones are not all followed by zeros, so no subnet has it</translation>
    </message>
    <message>
        <source>不在地址 %1、掩码 %2 的子网中，控制器无法到达它</source>
        <translation>outside the subnet of the address %1 with mask %2, where the controller cannot reach it</translation>
    </message>
    <message>
        <source>%1 (%2)：%3 %4</source>
        <translation>%1 (%2): %3 is %4</translation>
    </message>
</context>
<context>
    <name>Overview</name>
    <message>
        <source>开机画面</source>
        <translation>Boot Screen</translation>
    </message>
    <message>
        <source>工艺参数</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>速度参数</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>复位参数</source>
        <translation>Homing</translation>
    </message>
    <message>
        <source>点动参数</source>
        <translation>Jog</translation>
    </message>
    <message>
        <source>机械参数</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>报警参数</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>寻边参数</source>
        <translation>Edge Finding</translation>
    </message>
    <message>
        <source>标定参数</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation>System</translation>
    </message>
    <message>
        <source>高级随动参数</source>
        <translation>Advanced Following</translation>
    </message>
    <message>
        <source>Z轴行程</source>
        <translation>Z travel</translation>
    </message>
    <message>
        <source>加速度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>软限保护</source>
        <translation>Soft limit protection</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>网络是否开</source>
        <translation>Network connection</translation>
    </message>
    <message>
        <source>下行跟随增益</source>
        <translation>Descent follow gain</translation>
    </message>
    <message>
        <source>跟随等级</source>
        <translation>Follow level</translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>信息总览</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>工艺参数</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>运动参数</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>机械参数</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>其他参数</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>高级参数</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>开机画面</source>
        <translation>Boot Screen</translation>
    </message>
    <message>
        <source>主标题</source>
        <translation>Main title</translation>
    </message>
    <message>
        <source>副标题</source>
        <translation>Subtitle</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>文件头 %1&#x3000;开机画面 %2&#x3000;参数 %3</source>
        <translation>Header %1   Boot screen %2   Parameters %3</translation>
    </message>
    <message>
        <source>配置名称</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>校验和</source>
        <translation>Checksums</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>开机画面</source>
        <translation>Boot Screen</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>使用默认的开机画面</source>
        <translation>Uses the default boot screen</translation>
    </message>
    <message>
        <source>（空）</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>字体：%1</source>
        <translation>Font: %1</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>HMK725 配置报告</source>
        <translation>HMK725 Configuration Report</translation>
    </message>
    <message>
        <source>已修改</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>此配置只设置开机画面，不设置参数：控制器保留其现有参数。</source>
        <translation>This configuration sets only the boot screen, not the parameters: the controller keeps its present parameters.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>当前值的校验和</source>
        <translation>Checksums of the current values</translation>
    </message>
    <message>
        <source>程序版本</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>含未保存的修改</source>
        <translation>includes unsaved changes</translation>
    </message>
    <message>
        <source>第 %1 / %2 页</source>
        <translation>Page %1 / %2</translation>
    </message>
</context>
<context>
    <name>TfrmConfig</name>
    <message>
        <source>基本操作</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>读取标准出厂设定值</source>
        <translation>Load factory defaults</translation>
    </message>
    <message>
        <source>打开已有文件</source>
        <translation>Open existing file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>导出报告</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>总览</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>工艺参数</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>速度参数</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>点动参数</source>
        <translation>Jog</translation>
    </message>
    <message>
        <source>复位参数</source>
        <translation>Homing</translation>
    </message>
    <message>
        <source>机械参数</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>报警参数</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>寻边参数</source>
        <translation>Edge Finding</translation>
    </message>
    <message>
        <source>标定参数</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation>System</translation>
    </message>
    <message>
        <source>高级随动参数</source>
        <translation>Advanced Following</translation>
    </message>
    <message>
        <source>打开/保存</source>
        <translation>Open/Save</translation>
    </message>
    <message>
        <source>默认文件</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>上次保存</source>
        <translation>Last Saved</translation>
    </message>
    <message>
        <source>已有文件</source>
        <translation>Existing File</translation>
    </message>
    <message>
        <source>图像文件（.bmp） (*.bmp)</source>
        <translation>Bitmap images (*.bmp)</translation>
    </message>
    <message>
        <source>历史版本</source>
        <translation>History</translation>
    </message>
    <message>
        <source>（文件已不存在）</source>
        <translation> (no longer exists)</translation>
    </message>
    <message>
        <source>清除最近使用的文件列表</source>
        <translation>Clear recent files</translation>
    </message>
    <message>
        <source>文件“%1”已不存在，已从最近使用的文件列表中移除。</source>
        <translation>The file &quot;%1&quot; no longer exists; it was removed from the recent files.</translation>
    </message>
    <message>
        <source>窗口中的参数还没有打开或保存为文件，没有历史版本。</source>
        <translation>The values in the window have not been opened from or saved to a file yet: there is no history.</translation>
    </message>
    <message>
        <source>“%1”还没有历史版本：每次保存替换这个文件时，替换前的内容会保留在历史版本中。</source>
        <translation>&quot;%1&quot; has no history yet: each time a save replaces the file, what it held is kept in its history.</translation>
    </message>
    <message>
        <source>%1 的历史版本（%2）</source>
        <translation>%1 as of %2</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Batch build</translation>
    </message>
    <message>
        <source>机器表有错误，没有写入任何文件。</source>
        <translation>The machine table has errors; no file was written.</translation>
    </message>
    <message>
        <source>已在“%1”生成 %2 个配置文件。</source>
        <translation>%2 configuration files written in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>应用预设“%1”</source>
        <translation>Apply preset &quot;%1&quot;</translation>
    </message>
    <message>
        <source>预设已应用到窗口，但“%1”已勾选：保存时不写入参数。</source>
        <translation>The preset is applied to the window, but &quot;%1&quot; is checked: a save does not write the parameters.</translation>
    </message>
</context>
<context>
    <name>TfrmOpenFile</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>选择需要打开的文件</source>
        <translation>Select the file to open</translation>
    </message>
    <message>
        <source>读取标准出厂设定值</source>
        <translation>Load factory defaults</translation>
    </message>
    <message>
        <source>打开已有文件</source>
        <translation>Open existing file</translation>
    </message>
    <message>
        <source>恢复未保存的编辑</source>
        <translation>Restore unsaved edits</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>效果预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation>Device view</translation>
    </message>
    <message>
        <source>对比</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>对比：%1</source>
        <translation>Compare: %1</translation>
    </message>
    <message>
        <source>与%1相比，没有不同之处。</source>
        <translation>No differences from %1.</translation>
    </message>
    <message>
        <source>%1 个像素不同</source>
        <translation>%1 pixels differ</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>出厂设定值</source>
        <translation>Factory defaults</translation>
    </message>
    <message>
        <source>上次保存</source>
        <translation>Last saved</translation>
    </message>
    <message>
        <source>已有文件…</source>
        <translation>Existing file…</translation>
    </message>
    <message>
        <source>与哪一份参数对比？</source>
        <translation>Compare with which parameters?</translation>
    </message>
    <message>
        <source>采用所选</source>
        <translation>Take selected</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>HMK725配置文件 (*.hkf)</source>
        <translation>HMK725 configuration files (*.hkf)</translation>
    </message>
    <message>
        <source>打开错误：不是HMK725配置文件（*.hkf）！
“%1”</source>
        <translation>Open error: not an HMK725 configuration file (*.hkf)!
&quot;%1&quot;</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>超出范围：%1</source>
        <translation>Out of range: %1</translation>
    </message>
    <message>
        <source>出厂设定值：%1</source>
        <translation>Factory default: %1</translation>
    </message>
    <message>
        <source>查找：参数名称、参数值或注释</source>
        <translation>Find: parameter name, value or note</translation>
    </message>
    <message>
        <source>只显示已修改</source>
        <translation>Changed only</translation>
    </message>
    <message>
        <source>%1：</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>（单位：%1）</source>
        <translation>(unit: %1)</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import Picture</translation>
    </message>
    <message>
        <source>墨点</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>纯黑</source>
        <translation>Pure black</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>图片大小为 %1 * %2</source>
        <translation>Picture Size: %1 * %2</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>等比缩放到 192 * 32</source>
        <translation>Scale to fit 192 * 32</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>显示提示</source>
        <translation>Show Hints</translation>
    </message>
    <message>
        <source>关闭提示</source>
        <translation>Hide Hints</translation>
    </message>
    <message>
        <source>没有已修改的参数</source>
        <translation>No changed parameters</translation>
    </message>
    <message>
        <source>磁盘上的文件</source>
        <translation>File on disk</translation>
    </message>
    <message>
        <source>未保存过的文件</source>
        <translation>never saved</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>只设置开机画面，不设置参数</source>
        <translation>Set the boot screen only, not the parameters</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>撤销：%1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>重做：%1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>误差扩散（照片）</source>
        <translation>Error diffusion (photos)</translation>
    </message>
    <message>
        <source>有序抖动</source>
        <translation>Ordered dither</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Select none</translation>
    </message>
</context>
<context>
    <name>hmk::BatchDialog</name>
    <message>
        <source>批量生成</source>
        <translation>Batch build</translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>机器表（CSV）：</source>
        <translation>Machine table (CSV):</translation>
    </message>
    <message>
        <source>输出文件夹：</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>覆盖已有文件</source>
        <translation>Overwrite existing files</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>机器表 (*.csv *.txt)</source>
        <translation>Machine tables (*.csv *.txt)</translation>
    </message>
    <message>
        <source>请选择机器表和输出文件夹。</source>
        <translation>Choose a machine table and an output folder.</translation>
    </message>
    <message>
        <source>%1 处错误：改正机器表后再生成，不会写入任何文件。</source>
        <translation>%1 error(s): correct the machine table and build again. No file is written.</translation>
    </message>
    <message>
        <source>将生成 %1 个文件，其中 %2 个替换已有文件。</source>
        <translation>%1 files will be written, %2 of them replacing existing files.</translation>
    </message>
    <message>
        <source>将生成 %1 个文件。</source>
        <translation>%1 files will be written.</translation>
    </message>
</context>
<context>
    <name>hmk::BootScreenPage</name>
    <message>
        <source>开机画面信息</source>
        <translation>Boot Screen</translation>
    </message>
    <message>
        <source>（要求图片格式为 192 * 32 的单色位图）</source>
        <translation>(a 192 * 32 monochrome bitmap is required)</translation>
    </message>
    <message>
        <source>使用默认的开机画面</source>
        <translation>Use the default boot screen</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import picture</translation>
    </message>
    <message>
        <source>标题的字体：保存时用它绘制标题，并把字体名称存入文件</source>
        <translation>The title&apos;s font: the title is drawn in it when saving, and the font name is stored in the file</translation>
    </message>
</context>
<context>
    <name>hmk::DifferencesDialog</name>
    <message>
        <source>参数名称</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>当前值</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>对比值</source>
        <translation>Compared value</translation>
    </message>
</context>
<context>
    <name>hmk::HistoryDialog</name>
    <message>
        <source>历史版本</source>
        <translation>History</translation>
    </message>
    <message>
        <source>“%1”每次被保存替换前的内容，最近的在前：</source>
        <translation>What &quot;%1&quot; held each time a save replaced it, newest first:</translation>
    </message>
    <message>
        <source>替换时间</source>
        <translation>Replaced</translation>
    </message>
    <message>
        <source>大小（字节）</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>校验和（文件头、开机画面、参数）</source>
        <translation>Checksums (header, boot screen, parameters)</translation>
    </message>
    <message>
        <source>与窗口对比</source>
        <translation>Compare with window</translation>
    </message>
    <message>
        <source>恢复到窗口</source>
        <translation>Restore into window</translation>
    </message>
</context>
<context>
    <name>hmk::OverviewPage</name>
    <message>
        <source>参数名称</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>参数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>hmk::PresetDialog</name>
    <message>
        <source>预设 (*.json)</source>
        <translation>Presets (*.json)</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>已保存的预设</source>
        <translation>Saved presets</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>参数组</source>
        <translation>Parameter groups</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>应用到窗口</source>
        <translation>Apply to window</translation>
    </message>
    <message>
        <source>还没有预设：勾选参数组，输入名称，把窗口中的这些参数保存为预设。</source>
        <translation>No presets yet: check parameter groups, enter a name and save these parameters of the window as a preset.</translation>
    </message>
    <message>
        <source>预设“%1”不能读取：%2</source>
        <translation>The preset &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>预设“%1”不含任何参数。</source>
        <translation>The preset &quot;%1&quot; holds no parameters.</translation>
    </message>
    <message>
        <source>预设“%1”含 %2 个参数：%3。</source>
        <translation>The preset &quot;%1&quot; holds %2 parameters: %3.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>替换预设</source>
        <translation>Replace preset</translation>
    </message>
    <message>
        <source>保存为预设</source>
        <translation>Save as preset</translation>
    </message>
    <message>
        <source>预设没有保存：%1</source>
        <translation>The preset was not saved: %1</translation>
    </message>
    <message>
        <source>已把窗口中的参数保存为预设“%1”。</source>
        <translation>The window&apos;s parameters are saved as the preset &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>“%1”没有导入：%2</source>
        <translation>&quot;%1&quot; was not imported: %2</translation>
    </message>
    <message>
        <source>已有名为“%1”的预设。用“%2”替换它吗？</source>
        <translation>There is a preset named &quot;%1&quot; already. Replace it with &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>已导入预设“%1”。</source>
        <translation>The preset &quot;%1&quot; is imported.</translation>
    </message>
    <message>
        <source>预设“%1”没有导出：%2</source>
        <translation>The preset &quot;%1&quot; was not exported: %2</translation>
    </message>
    <message>
        <source>预设“%1”已导出到“%2”。</source>
        <translation>The preset &quot;%1&quot; is exported to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>删除预设“%1”吗？</source>
        <translation>Remove the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>预设“%1”没有删除：%2</source>
        <translation>The preset &quot;%1&quot; was not removed: %2</translation>
    </message>
    <message>
        <source>已删除预设“%1”。</source>
        <translation>The preset &quot;%1&quot; is removed.</translation>
    </message>
</context>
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
