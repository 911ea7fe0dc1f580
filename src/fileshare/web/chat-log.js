// The chat's messages on the page, and the count of those not seen yet.

const chatLog = byId('chat-log');
const AT_END_SLACK = 40;
let followsLatest = true;
let unreadCount = 0;

function attachmentSize(bytes) {
  const [KB, MB] = [1024, 1048576];
  if (bytes < KB) return `${bytes} B`;
  const [value, unit] = bytes < MB ? [bytes / KB, 'KB'] : [bytes / MB, 'MB'];
  return `${value.toFixed(value < 10 ? 1 : 0)} ${unit}`;
}

function timeElement(text) {
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) return '';
  const clock = [time.getHours(), time.getMinutes()].map((part) => String(part).padStart(2, '0')).join(':');
  return element('time', { dateTime: text, title: time.toLocaleString() }, clock);
}

function attachmentLink({ name, path, size }) {
  const link = element('a', { className: 'bubble', href: attachmentUrl(path), download: shownText(name) });
  link.append(icon('download'), element('b', {}, shownText(name)), element('small', {}, attachmentSize(size)));
  return link;
}

function messageElement({ id, name, text, time, type, attachment }) {
  return element(
    'article',
    { className: name === nickname ? 'message own' : 'message', messageId: id },
    element('header', {}, element('b', {}, shownText(name)), timeElement(time)),
    type === 'file' ? attachmentLink(attachment) : element('p', { className: 'bubble' }, shownText(text)),
  );
}

const isChatShowing = () => chatLog.clientHeight > 0;

function setUnreadCount(count) {
  unreadCount = count;
  for (const badge of document.querySelectorAll('.unread')) Object.assign(badge, { textContent: count, hidden: count === 0 });
  Object.assign(byId('chat-latest'), { textContent: `${count} 条新消息 ↓`, hidden: count === 0 });
}

function showLatest() {
  followsLatest = true;
  chatLog.scrollTop = chatLog.scrollHeight;
  if (isChatShowing()) setUnreadCount(0);
}

/** In the order of their ids, each once. `areNews` is false for history and for the user's own messages. */
function addMessages(messages, areNews) {
  let added = 0;
  for (const message of messages) {
    const next = [...chatLog.children].find(({ messageId }) => messageId >= message.id) ?? null;
    if (next?.messageId === message.id) continue;
    chatLog.insertBefore(messageElement(message), next);
    added++;
  }
  while (chatLog.childElementCount > KEPT_MESSAGES) chatLog.firstElementChild.remove();
  if (added === 0) return;
  if (areNews && !(followsLatest && isChatShowing())) setUnreadCount(unreadCount + added);
  else showLatest();
}

function clearMessages() {
  chatLog.replaceChildren();
  followsLatest = true;
  setUnreadCount(0);
}

chatLog.addEventListener('scroll', () => {
  if (!isChatShowing()) return;
  followsLatest = chatLog.scrollHeight - chatLog.scrollTop - chatLog.clientHeight < AT_END_SLACK;
  if (followsLatest) setUnreadCount(0);
});
byId('chat-latest').addEventListener('click', showLatest);
// The log also changes its size when its pane comes into view.
new ResizeObserver(() => followsLatest && showLatest()).observe(chatLog);
