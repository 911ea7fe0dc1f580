import './support/share-page.js';
