import type { ReactNode } from 'react';
import { Brand } from '../../core/frame/Brand';
import './auth.css';

interface AuthStoryProps {
  eyebrow: string;
  heading: string;
  text: string;
  tags?: readonly string[];
}

function AuthStory({ eyebrow, heading, text, tags }: AuthStoryProps) {
  return (
    <section className="auth-story">
      <Brand className="auth-brand" size={48} />
      <div className="auth-story-body">
        <span className="eyebrow">{eyebrow}</span>
        <h1>{heading}</h1>
        <p>{text}</p>
        {tags && (
          <ul className="auth-tags">
            {tags.map((tag) => (
              <li key={tag}>{tag}</li>
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}

export function AuthLayout({ story, children }: { story: AuthStoryProps; children: ReactNode }) {
  return (
    <main className="auth-layout">
      <AuthStory {...story} />
      <section className="auth-side">
        <div className="auth-card">{children}</div>
      </section>
    </main>
  );
}
