// Polling the chat, and posting to it.

const POST_TIMEOUT_MS = 10000;
const RECHECK_TIMEOUT_MS = 3000;
const GONE_STATUSES = [401, 403, 404, 410];
const POST_FAILURES = { 400: '昵称或消息不符合要求，请检查后重试', 413: '消息过长，请缩短后重试', 503: '共享正忙，请稍后重试' };
const CONNECTION_TEXTS = {
  connecting: '正在连接…',
  connected: '已连接',
  off: '聊天已关闭',
  retrying: '连接中断，正在重试…',
  gone: '共享链接已失效',
};

const chat = {
  connection: 'connecting',
  session: null,
  // Only polls move it: a post's own id may lie beyond messages that have not arrived yet.
  since: 0,
  // The page's token has expired.
  needsReload: false,
  posting: false,
};

const canPost = () => switches.chat && !chat.needsReload && chat.connection !== 'gone';
const canAttach = () => canPost() && switches.upload;

function renderChatState() {
  const troubled = chat.connection === 'retrying' || chat.connection === 'gone';
  const state = switches.chat || troubled ? chat.connection : 'off';
  const text = state === 'connected' && chatLog.childElementCount >= KEPT_MESSAGES ? '已连接 · 最近200条' : CONNECTION_TEXTS[state];
  const status = byId('chat-status');
  if (status.textContent !== text) status.textContent = text; // A screen reader would repeat it at every poll.
  status.dataset.state = state;
  byId('chat-retry').hidden = !troubled;
  byId('chat-empty-text').textContent = switches.chat ? '还没有消息，打个招呼吧' : '共享者暂未开启聊天';
  byId('chat-text').disabled = !switches.chat;
  byId('chat-send').disabled = !canPost() || chat.posting;
  byId('chat-attach').disabled = !canAttach();
}

/** The request to reload stays until the page is reloaded. */
function showChatNotice(text) {
  if (!chat.needsReload) Object.assign(byId('chat-notice'), { textContent: text, hidden: text === '' });
}

function askForReload(text) {
  showChatNotice(text);
  chat.needsReload = true;
  attachments.cancel('链接已更新，请刷新页面后重试');
  renderChatState();
}

function forgetMessages() {
  clearMessages();
  chat.since = 0;
}

/** False when the answer is from another chat than the one shown so far, which is then given up. */
function adoptSession({ session }) {
  const known = chat.session;
  chat.session = session;
  if (known === null || known === session) return true;
  forgetMessages();
  askForReload('共享已重新启动，请刷新页面后发送。');
  return false;
}

async function pollChat(timeoutMs = READ_TIMEOUT_MS) {
  const response = await request(`${rootUrl}?im=chat&since=${chat.since}`, timeoutMs);
  const answer = readListAnswer(response);
  if (answer) {
    chat.connection = 'connected';
    const isHistory = chat.session === null;
    const continues = adoptSession(answer);
    setSwitches(answer.uploadAllowed === true, answer.chatEnabled === true);
    if (continues && switches.chat) {
      addMessages(answer.messages, !isHistory);
      chat.since = answer.lastId;
    }
  } else {
    chat.connection = GONE_STATUSES.includes(response.status) ? 'gone' : 'retrying';
    if (chat.connection === 'gone') chatPoller.stop();
  }
  renderChatState();
  return answer !== null;
}

const chatPoller = new Poller({ task: pollChat, intervalMs: 1000, longestDelayMs: 10000 });

function showOwnMessage(answer) {
  adoptSession(answer);
  if (switches.chat) addMessages(answer.messages, false);
}

async function postMessageText(text) {
  const response = await request(`${rootUrl}?im=chat`, POST_TIMEOUT_MS, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json; charset=utf-8', 'X-CSRF-Token': csrfToken },
    body: JSON.stringify({ name: nickname, text }),
  });
  const answer = readPostAnswer(response);
  if (answer) {
    showOwnMessage(answer);
  } else if (response.status === 403) {
    await chatPoller.runNow(RECHECK_TIMEOUT_MS);
    if (switches.chat) askForReload('发送权限已更新，请刷新页面后重试；未发送内容已保留。');
  } else {
    showChatNotice(POST_FAILURES[response.status] ?? '未确认是否发送成功，消息已保留，请确认后重试');
  }
  return answer !== null;
}

byId('chat-form').addEventListener('submit', async (event) => {
  event.preventDefault();
  const box = byId('chat-text');
  const typed = box.value;
  const text = typed.trim();
  if (text === '' || !canPost() || chat.posting) return;
  if (codePoints(text) > LONGEST_MESSAGE) return showChatNotice('消息最多1000个字符，请缩短后发送。');
  showChatNotice('');
  chat.posting = true;
  renderChatState();
  // What was typed while the message was on its way stays.
  if ((await postMessageText(text)) && box.value.startsWith(typed)) box.value = box.value.slice(typed.length);
  chat.posting = false;
  renderChatState();
});

byId('chat-text').addEventListener('keydown', (event) => {
  const IME_KEY = 229; // Safari ends a composition before it reports the Enter that ended it.
  if (event.key !== 'Enter' || event.shiftKey || event.isComposing || event.keyCode === IME_KEY) return;
  event.preventDefault();
  byId('chat-send').click();
});

byId('chat-retry').addEventListener('click', () => {
  chat.connection = 'connecting';
  renderChatState();
  chatPoller.runNow();
});

document.addEventListener('switches', () => switches.chat || forgetMessages());
