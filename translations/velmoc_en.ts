<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>BoardEditor</name>
    <message>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>アタックチャンスのタイミング(&amp;A)</source>
        <translation>&amp;Attack chance timings</translation>
    </message>
    <message>
        <source>例 : 「5」=残りパネル5枚時点でアタックチャンス</source>
        <translation>e.g. &quot;5&quot;: attack chance at 5 panels left</translation>
    </message>
    <message>
        <source>現在色</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>色なし</source>
        <translation>No colour</translation>
    </message>
    <message>
        <source>黄数字 = 最初に取るパネル</source>
        <translation>Yellow number = first panel</translation>
    </message>
    <message>
        <source>総問題数制限(&amp;L)</source>
        <translation>Question &amp;limit</translation>
    </message>
    <message>
        <source>誤答時のペナルティ(&amp;P)</source>
        <translation>&amp;Penalty for a miss</translation>
    </message>
    <message>
        <source>変更(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>パネル消去</source>
        <translation>Erase panel</translation>
    </message>
    <message>
        <source>以下の設定でよろしいですか？</source>
        <translation>Use these settings?</translation>
    </message>
    <message>
        <source>パネル枚数 %1 枚</source>
        <translation>Panels: %1</translation>
    </message>
    <message>
        <source>(うち取れるパネル枚数 %1 枚)</source>
        <translation>(of which can be taken: %1)</translation>
    </message>
    <message>
        <source>最初に取るパネル 指定なし</source>
        <translation>First panel: not set</translation>
    </message>
    <message>
        <source>最初に取るパネル %1番</source>
        <translation>First panel: No. %1</translation>
    </message>
    <message>
        <source>プレイ人数 %1 人</source>
        <translation>Players: %1</translation>
    </message>
    <message>
        <source>アタックチャンス %1 回</source>
        <translation>Attack chances: %1</translation>
    </message>
    <message>
        <source>(残りパネル枚数 %1 枚時点)</source>
        <translation>(when %1 panels remain)</translation>
    </message>
    <message>
        <source>アタックチャンス なし</source>
        <translation>Attack chances: none</translation>
    </message>
    <message>
        <source>総問題数制限 %1 問</source>
        <translation>Question limit: %1</translation>
    </message>
    <message>
        <source>誤答時のペナルティ %1 問</source>
        <translation>Penalty for a miss: %1 questions</translation>
    </message>
</context>
<context>
    <name>BuzzText</name>
    <message>
        <source>(休み)</source>
        <translation>(resting)</translation>
    </message>
    <message>
        <source>早押し</source>
        <translation>Buzz</translation>
    </message>
    <message>
        <source>早押し (第%1問)</source>
        <translation>Buzz (question %1)</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>キー %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>見つからないコントローラー %1</source>
        <translation>Missing controller %1</translation>
    </message>
    <message>
        <source>%1 ボタン%2</source>
        <translation>%1 button %2</translation>
    </message>
</context>
<context>
    <name>Color</name>
    <message>
        <source>シアン</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>マゼンタ</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>イエロー</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>コバルト<byte value="xd"/>ブルー</source>
        <translation>Cobalt<byte value="xd"/>Blue</translation>
    </message>
    <message>
        <source>青竹色</source>
        <translation>Bamboo<byte value="xd"/>Green</translation>
    </message>
    <message>
        <source>江戸紫</source>
        <translation>Edo<byte value="xd"/>Purple</translation>
    </message>
    <message>
        <source>シグナル<byte value="xd"/>レッド</source>
        <translation>Signal<byte value="xd"/>Red</translation>
    </message>
    <message>
        <source>黄緑</source>
        <translation>Yellow<byte value="xd"/>Green</translation>
    </message>
    <message>
        <source>オレンジ</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>鉄色</source>
        <translation>Steel<byte value="xd"/>Blue</translation>
    </message>
    <message>
        <source>フリント</source>
        <translation>Flint</translation>
    </message>
    <message>
        <source>セピア</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>セルリアン<byte value="xd"/>ブルー</source>
        <translation>Cerulean<byte value="xd"/>Blue</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>Light<byte value="xd"/>Blue</translation>
    </message>
    <message>
        <source>京紫</source>
        <translation>Kyoto<byte value="xd"/>Purple</translation>
    </message>
    <message>
        <source>ピンク</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>もえぎ色</source>
        <translation>Sprout<byte value="xd"/>Green</translation>
    </message>
    <message>
        <source>山吹色</source>
        <translation>Golden<byte value="xd"/>Yellow</translation>
    </message>
    <message>
        <source>サファイア<byte value="xd"/>ブルー</source>
        <translation>Sapphire<byte value="xd"/>Blue</translation>
    </message>
    <message>
        <source>すみれ色</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>カーキ色</source>
        <translation>Khaki</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*</source>
        <translation>Replay files (*.vrp)|*.vrp|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>再現ファイルの保存</source>
        <translation>Save Replay File</translation>
    </message>
    <message>
        <source>再現ファイルの読み込み</source>
        <translation>Open Replay File</translation>
    </message>
    <message>
        <source>ログファイル (*.log)|*.log|すべてのファイル(*.*)|*.*</source>
        <translation>Log files (*.log)|*.log|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>ログファイルの書き出し</source>
        <translation>Write Game Log</translation>
    </message>
    <message>
        <source>PNG画像 (*.png)|*.png|すべてのファイル(*.*)|*.*</source>
        <translation>PNG pictures (*.png)|*.png|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>画像の書き出し</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>上書きします。よろしいですか？</source>
        <translation>The file will be replaced. Continue?</translation>
    </message>
    <message>
        <source>現在の分は消去されます。よろしいですか？</source>
        <translation>The current game will be discarded. Continue?</translation>
    </message>
    <message>
        <source>書き出し終了しました。</source>
        <translation>The file has been written.</translation>
    </message>
    <message>
        <source>%1のプレイヤー名「%2」には、ファイルに書けない文字が含まれています。<byte value="xd"/>「名前変更」で名前を直してから、もう一度実行して下さい。</source>
        <translation>%1&apos;s player name &quot;%2&quot; holds characters that the file cannot hold.<byte value="xd"/>Correct the name with &quot;Player Names&quot; and try again.</translation>
    </message>
    <message>
        <source>ファイルに書き込めませんでした。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>大きさ(&amp;Z):</source>
        <translation>Si&amp;ze:</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>リセットします。よろしいですか？</source>
        <translation>The game will be reset. Continue?</translation>
    </message>
    <message>
        <source>リセット完了</source>
        <translation>Reset Done</translation>
    </message>
    <message>
        <source>リセットしました。</source>
        <translation>The game has been reset.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>ファイル形式エラー</source>
        <translation>File Format Error</translation>
    </message>
    <message>
        <source>ファイル形式が違います。</source>
        <translation>This is not a replay file, or it is damaged.</translation>
    </message>
    <message>
        <source>ファイルバージョンエラー</source>
        <translation>File Version Error</translation>
    </message>
    <message>
        <source>このバージョンのvrpファイルは読み込めません</source>
        <translation>A .vrp file of this version cannot be read</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>色を指定して下さい。</source>
        <translation>Choose a colour.</translation>
    </message>
    <message>
        <source>&#x3000;何番のパネルを取りますか？</source>
        <translation>: which panel will you take?</translation>
    </message>
    <message>
        <source>スルーです。&#x3000;</source>
        <translation>No answer.  </translation>
    </message>
    <message>
        <source>アタックチャンスまであと1枚です。&#x3000;</source>
        <translation>One more panel to the attack chance.  </translation>
    </message>
    <message>
        <source>アタックチャンス !!&#x3000;</source>
        <translation>Attack chance!!  </translation>
    </message>
    <message>
        <source>アタックチャンスの狙い目は？</source>
        <translation>Attack chance: which panel is the target?</translation>
    </message>
    <message>
        <source>ゲームセットです。&#x3000;</source>
        <translation>Game set.  </translation>
    </message>
    <message>
        <source>鐘がすでに鳴っています。</source>
        <translation>The bell has already rung.</translation>
    </message>
    <message>
        <source>鐘が鳴りました。</source>
        <translation>The bell has rung.</translation>
    </message>
    <message>
        <source>アタックチャンス</source>
        <translation>Attack Chance</translation>
    </message>
    <message>
        <source>ゲームセット</source>
        <translation>Game Set</translation>
    </message>
    <message>
        <source>タイムオーバー</source>
        <translation>Time Over</translation>
    </message>
    <message>
        <source>%1問続けてスルーです。&#x3000;</source>
        <translation>No answer, %1 questions in a row.  </translation>
    </message>
</context>
<context>
    <name>MainAutosave</name>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>前回のゲームを復元しますか？</source>
        <translation>Restore the last game?</translation>
    </message>
    <message>
        <source>前回のゲームを読み込めませんでした。<byte value="xd"/>ファイルは別の名前で残してあります。</source>
        <translation>The last game could not be read.<byte value="xd"/>The file has been kept under another name.</translation>
    </message>
    <message>
        <source>自動保存</source>
        <translation>Autosave</translation>
    </message>
    <message>
        <source>ゲームを自動保存できませんでした。<byte value="xd"/>ディスクの空きと保存先フォルダを確かめてください。</source>
        <translation>The game could not be saved automatically.<byte value="xd"/>Check the free disk space and the folder it is saved in.</translation>
    </message>
</context>
<context>
    <name>MainControls</name>
    <message>
        <source>番号 :</source>
        <translation>No. :</translation>
    </message>
    <message>
        <source>スルー(&amp;T)</source>
        <translation>&amp;Through</translation>
    </message>
    <message>
        <source>ジングル(&amp;J)</source>
        <translation>&amp;Jingle</translation>
    </message>
    <message>
        <source>シンキング用ジングル(約7秒)</source>
        <translation>Thinking jingle (about 7 s)</translation>
    </message>
    <message>
        <source>取消(&amp;X)</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <source>誤答(&amp;M)</source>
        <translation>&amp;Miss</translation>
    </message>
    <message>
        <source>戻し(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>送り(&amp;F)</source>
        <translation>&amp;Fwd</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>再現ファイル読み込み(&amp;O)...</source>
        <translation>&amp;Open Replay File...</translation>
    </message>
    <message>
        <source>再現ファイル保存(&amp;S)...</source>
        <translation>&amp;Save Replay File...</translation>
    </message>
    <message>
        <source>ログ書き出し(&amp;L)</source>
        <translation>Write Game &amp;Log</translation>
    </message>
    <message>
        <source>画像の書き出し(&amp;P)...</source>
        <translation>Export &amp;Picture...</translation>
    </message>
    <message>
        <source>リセット(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>成績情報(&amp;I)</source>
        <translation>Results &amp;Info</translation>
    </message>
    <message>
        <source>パネル判定(&amp;J)</source>
        <translation>Panel &amp;Judgement</translation>
    </message>
    <message>
        <source>ルール一時的変更(&amp;R)</source>
        <translation>Temporary &amp;Rule Change</translation>
    </message>
    <message>
        <source>観客画面(&amp;V)</source>
        <translation>Audience &amp;View</translation>
    </message>
    <message>
        <source>幕(&amp;B)</source>
        <translation>Cur&amp;tain</translation>
    </message>
    <message>
        <source>コンフィグ(&amp;C)</source>
        <translation>&amp;Config</translation>
    </message>
    <message>
        <source>名前変更(&amp;N)...</source>
        <translation>Player &amp;Names...</translation>
    </message>
    <message>
        <source>設定(&amp;S)...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>エディット(&amp;E)...</source>
        <translation>Board &amp;Editor...</translation>
    </message>
    <message>
        <source>観客画面の設定(&amp;A)...</source>
        <translation>&amp;Audience View Settings...</translation>
    </message>
    <message>
        <source>言語 (Language)(&amp;L)...</source>
        <translation>&amp;Language...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Velmo色</translation>
    </message>
    <message>
        <source>早押しモード</source>
        <translation>Buzzer Mode</translation>
    </message>
    <message>
        <source>早押しボタンの設定(&amp;Z)...</source>
        <translation>&amp;Buzzer Buttons...</translation>
    </message>
    <message>
        <source>ネットワーク(&amp;W)...</source>
        <translation>Net&amp;work...</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファイルの場所:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>ファイル名(&amp;N):</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>ファイルの種類:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
</context>
<context>
    <name>velmoc::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Velmo色</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>velmoc::AudienceSettingsDialog</name>
    <message>
        <source>観客画面の設定</source>
        <translation>Audience View Settings</translation>
    </message>
    <message>
        <source>(なし: タイトルを表示)</source>
        <translation>(none: the title is shown)</translation>
    </message>
    <message>
        <source>参照(&amp;R)...</source>
        <translation>B&amp;rowse...</translation>
    </message>
    <message>
        <source>ステータス行を表示する(&amp;S)</source>
        <translation>Show the &amp;status line</translation>
    </message>
    <message>
        <source>候補パネルの点滅を表示する(&amp;K)</source>
        <translation>Show the candidate panels blin&amp;king</translation>
    </message>
    <message>
        <source>背景色(&amp;B):</source>
        <translation>&amp;Background colour:</translation>
    </message>
    <message>
        <source>幕の画像(&amp;P):</source>
        <translation>Curtain &amp;picture:</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background Colour</translation>
    </message>
    <message>
        <source>幕の画像</source>
        <translation>Curtain Picture</translation>
    </message>
    <message>
        <source>画像 (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|すべてのファイル(*.*)|*.*</source>
        <translation>Pictures (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>velmoc::AudienceWindow</name>
    <message>
        <source>観客画面 - Velmo色</source>
        <translation>Audience View - Velmo色</translation>
    </message>
</context>
<context>
    <name>velmoc::BoardEditorDialog</name>
    <message>
        <source>エディット終了</source>
        <translation>End of Editing</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>取れるパネルがありません。</source>
        <translation>There is no panel that can be taken.</translation>
    </message>
    <message>
        <source>変更内容は破棄されます。よろしいですか？</source>
        <translation>The changes will be discarded. Continue?</translation>
    </message>
    <message>
        <source>エディット</source>
        <translation>Board Editor</translation>
    </message>
    <message>
        <source>黄数字 = 最初に取るパネル</source>
        <translation>Yellow number = first panel</translation>
    </message>
    <message>
        <source>最初に取るパネルをクリックして下さい</source>
        <translation>Click the panel to take first</translation>
    </message>
    <message>
        <source>変更(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>決定(&amp;S)</source>
        <translation>&amp;Set</translation>
    </message>
</context>
<context>
    <name>velmoc::BuzzSetupDialog</name>
    <message>
        <source>早押しボタンの設定</source>
        <translation>Buzzer Buttons</translation>
    </message>
    <message>
        <source>「設定」を押してから、そのプレイヤーのボタンかキーを押してください。
押されたボタンのランプが点きます。</source>
        <translation>Press “Set”, then that player’s button or key.
The lamp of the button pressed lights up.</translation>
    </message>
    <message>
        <source>設定(&amp;%1)</source>
        <translation>Set (&amp;%1)</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>その他のボタン</source>
        <translation>Other buttons</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>その他のボタン: %1</source>
        <translation>Other buttons: %1</translation>
    </message>
    <message>
        <source>ボタンかキーを押してください…</source>
        <translation>Press a button or key…</translation>
    </message>
    <message>
        <source>接続中のコントローラー: なし</source>
        <translation>Connected controllers: none</translation>
    </message>
    <message>
        <source>接続中のコントローラー: %1</source>
        <translation>Connected controllers: %1</translation>
    </message>
    <message>
        <source>見つかりません (プレイヤー%1): %2</source>
        <translation>Not found (player %1): %2</translation>
    </message>
</context>
<context>
    <name>velmoc::HelpViewer</name>
    <message>
        <source>Velmo色 ヘルプ</source>
        <translation>Velmo色 Help</translation>
    </message>
    <message>
        <source>ヘルプファイルを読み込めません。</source>
        <translation>The help file cannot be read.</translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません。</source>
        <translation>The help file is missing.</translation>
    </message>
</context>
<context>
    <name>velmoc::LanguageDialog</name>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>システムの設定に従う(&amp;S)</source>
        <translation>As the &amp;system is set</translation>
    </message>
    <message>
        <source>次回の起動から切り替わります。</source>
        <translation>The change takes effect at the next start.</translation>
    </message>
    <message>
        <source>設定ファイルに書き込めませんでした。</source>
        <translation>The settings file could not be written.</translation>
    </message>
</context>
<context>
    <name>velmoc::MainWindow</name>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>終了します。よろしいですか？</source>
        <translation>Exit the program. Continue?</translation>
    </message>
</context>
<context>
    <name>velmoc::NetworkDialog</name>
    <message>
        <source>ネットワーク</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>ボードと操作パッドを公開する(&amp;O)</source>
        <translation>&amp;Offer the board and the operator pad</translation>
    </message>
    <message>
        <source>ポート(&amp;P):</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>接続できるもの</source>
        <translation>Who may connect</translation>
    </message>
    <message>
        <source>このPCのみ</source>
        <translation>This PC only</translation>
    </message>
    <message>
        <source>同じネットワーク</source>
        <translation>The same network</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>「同じネットワーク」で公開すると、Windows のファイアウォールがこのプログラムの通信を許可するか尋ねてきます。「アクセスを許可する」を選んで下さい。</source>
        <translation>When the board is opened to the same network, Windows Firewall asks whether to allow this program&apos;s connections. Choose &quot;Allow access&quot;.</translation>
    </message>
</context>
<context>
    <name>velmoc::NetworkLink</name>
    <message>
        <source>ボードのサーバーはこのPCの外からも開けます。操作パッドのトークンはネットワークを暗号化されずに流れます。信頼できるネットワークでのみ使ってください。</source>
        <translation>The board server can be opened from outside this PC. The operator pad&apos;s token travels over the network unencrypted: use it only on a network you trust.</translation>
    </message>
    <message>
        <source>「同じネットワーク」でボードを公開しています。</source>
        <translation>The board is open to the same network.</translation>
    </message>
    <message>
        <source>ボードのサーバーを %1:%2 で開けません (%3)。サーバーなしで続けます。</source>
        <translation>The board server cannot open %1:%2 (%3). Going on without the server.</translation>
    </message>
    <message>
        <source>ボード</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>操作パッド</source>
        <translation>Operator pad</translation>
    </message>
    <message>
        <source>ポート %1 で公開中です。</source>
        <translation>Serving on port %1.</translation>
    </message>
    <message>
        <source>停止中です。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>ネットワーク</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>The settings could not be saved.</translation>
    </message>
</context>
<context>
    <name>velmoc::PlayerNamesDialog</name>
    <message>
        <source>名前変更</source>
        <translation>Player Names</translation>
    </message>
    <message>
        <source>各プレイヤーの名前を入力して下さい。</source>
        <translation>Enter each player&apos;s name.</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>変更確認</source>
        <translation>Confirm Change</translation>
    </message>
    <message>
        <source>名前を変更してよろしいですか？</source>
        <translation>Change the names?</translation>
    </message>
</context>
<context>
    <name>velmoc::ResultsWindow</name>
    <message>
        <source>成績情報</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>問終了</source>
        <translation>played</translation>
    </message>
    <message>
        <source>残りパネル</source>
        <translation>Panels left</translation>
    </message>
    <message>
        <source>枚</source>
        <translation> </translation>
    </message>
    <message>
        <source>スルー:</source>
        <translation>Thru:</translation>
    </message>
    <message>
        <source>プレイヤー名</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>正</source>
        <translation>○</translation>
    </message>
    <message>
        <source>誤</source>
        <translation>×</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>velmoc::RuleChangeDialog</name>
    <message>
        <source>ルール変更</source>
        <translation>Rule Change</translation>
    </message>
    <message>
        <source>総問題数制限(&amp;L)</source>
        <translation>Question &amp;limit</translation>
    </message>
    <message>
        <source>誤答時のペナルティ(&amp;P)</source>
        <translation>&amp;Penalty for a miss</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>velmoc::SettingsDialog</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>効果音(&amp;S)</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>ダイアログ(&amp;D)</source>
        <translation>&amp;Dialogs</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>標準(&amp;N)</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>高速(&amp;H)</source>
        <translation>&amp;High</translation>
    </message>
    <message>
        <source>超高速(&amp;U)</source>
        <translation>&amp;Ultra</translation>
    </message>
    <message>
        <source>画面サイズ</source>
        <translation>Window Size</translation>
    </message>
    <message>
        <source>標準(横640)(&amp;V)</source>
        <translation>Standard 640 (&amp;V)</translation>
    </message>
    <message>
        <source>ミニサイズ(横320)(&amp;L)</source>
        <translation>Mini 320 (&amp;L)</translation>
    </message>
    <message>
        <source>横800(&amp;1)</source>
        <translation>Width 800 (&amp;1)</translation>
    </message>
    <message>
        <source>横1024(&amp;2)</source>
        <translation>Width 1024 (&amp;2)</translation>
    </message>
    <message>
        <source>横1280(&amp;3)</source>
        <translation>Width 1280 (&amp;3)</translation>
    </message>
    <message>
        <source>設定記憶(&amp;M)</source>
        <translation>&amp;Memorize</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
